#include "pos/cadVendaMercadoCupom.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/print/ReceiptPrinter.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

namespace cadVendaMercadoCupom {

namespace {

const QString kDash = QStringLiteral("-------------------------------");

QString PadLeft(const QString& s, int width, QChar c = u' ') { return s.rightJustified(width, c); }

} // namespace

// ---- The receipt statement ---------------------------------------------------------------------

cadVendaMercadoRules::TSqlText ReceiptSql(const TReceiptQuery& q, int sale, const QString& group)
{
    cadVendaMercadoRules::TSqlText s;
    QStringList& l = s.Lines;
    const bool g = q.Grouped;
    l << "SELECT distinct"
      << "CLIENTES.TIPO_CLIENTE,"
      << "CLIENTES.CLI_CREDITO,"
      << "CLIENTES.CPF_CNPJ,"
      << "CLIENTES.RG_IE,"
      << "CLIENTES.NOME_RAZAO,"
      << "CLIENTES2.NOME_RAZAO AS CONVENIO,"
      << "CLIENTES.ENDERECO_RESIDENCIAL,"
      << "CLIENTES.NR_RESIDENCIAL,"
      << "CLIENTES.BAIRRO_RESIDENCIAL,"
      << "VENDA.NF AS VENDAMERCADO_CODIGO,";
    l << (q.Reprint ? "case when produtos.unidade='KG' then vendaitem.cod_vendaitem else (1) end as cod_vendaitem,"
                    : "(VENDAITEM.COD_VENDAITEM) as cod_vendaitem,");
    l << (g ? "sum(VENDAITEM.QTDE) AS MERCADOITEM_QTDE," : "VENDAITEM.QTDE AS MERCADOITEM_QTDE,");
    l << "venda.nota_tot_rec_parcial,"
      << "venda.NOTA_TROCO_CREDITO,"
      << "PRODUTOS.UNIDADE,"
      << "PRODUTOS.MEDIDA,";
    // The unit price of a line of quantity 0 is left out of the average instead of dividing by 0.
    const QString unit = QStringLiteral("(case when coalesce(VENDAITEM.QTDE,0)<>0 then "
                                        "(coalesce(VENDAITEM.VL_BRUTO,0)+coalesce(VENDAITEM.vl_outras_desp,0))"
                                        "/VENDAITEM.QTDE end)");
    const QString total = QStringLiteral("(coalesce(VENDAITEM.VL_VENDIDO,0)+coalesce(VENDAITEM.vl_outras_desp,0))");
    const QString discount = QStringLiteral("(coalesce(VENDAITEM.DESCONTO,0))");
    if (g)
        l << "coalesce(avg" + unit + ",0) AS MERCADOITEM_VLUNIT,"
          << "sum" + total + " AS MERCADOITEM_VLTOTAL,"
          << "sum" + discount + " AS MERCADOITEM_VLDESCONTO,"
          << "sum" + total + " AS MERCADOITEM_VLTOTALLIQUIDO,";
    else
        l << "coalesce(" + unit + ",0) AS MERCADOITEM_VLUNIT," << total + " AS MERCADOITEM_VLTOTAL,"
          << discount + " AS MERCADOITEM_VLDESCONTO," << total + " AS MERCADOITEM_VLTOTALLIQUIDO,";
    l << "PRODUTOS.COD_PRODUTO,"
      << "GRUPO.COD_IMPOSTOS,"
      << "impostos.aliq_cupom,"
      << "VENDAITEM.SERVICO AS NOME_PRODUTO,"
      << "VENDA.TOTAL_BRUTO AS VENDAMERCADO_TOTALBRUTO,"
      << "VENDA.TOTAL_LIQUIDO AS VENDAMERCADO_TOTALLIQUIDO,";
    for (const char* c : {"VL_TROCO_BANCO", "VL_TROCO_CHEQUE", "VL_TROCO_DINHEIRO", "VL_REC_BANCO", "VL_CARTAO_CREDITO",
                          "VL_REC_CHEQUE"})
        l << QStringLiteral("(select sum(REC2.%1) from receber rec2 where rec2.nota_fiscal=:pCodigo) as %1,")
                 .arg(QLatin1String(c));
    l << "VENDA.DESCONTO_PRODUTOS AS VENDAMERCADO_VLDESCONTO,"
      << "RECEBER.RECEBER_APRAZO,"
      << "RECEBER.VL_REC_CREDCLI,"
      << "RECEBER.RECEBER_NRPARCELAS,"
      << "RECEBER.VL_PARCELA,"
      << "RECEBER.DT_VENCIMENTO,"
      << "RECEBER.VL_REC_DINHEIRO,"
      << "VENDA.NOTA_VLAPRAZO,"
      << "VENDA.NOTA_MESA,"
      << "RECEBER.VL_TROCO_CREDITO,"
      << "RECEBER.VL_JUROS,VENDAITEM.VL_UNIT,CAD_BAIRRO.BAIRRO_CODIGO,CAD_BAIRRO.BAIRRO_NOME,CAD_BAIRRO2.BAIRRO_CODIGO "
         "AS BAIRRO_CODIGO2,";
    l << (g ? "CAD_BAIRRO2.BAIRRO_NOME AS BAIRRO_NOME2,CAST(NULL AS TIMESTAMP) AS INICIO"
            : "CAD_BAIRRO2.BAIRRO_NOME AS BAIRRO_NOME2,VENDAITEM.INICIO");
    l << "FROM VENDA"
      << "LEFT JOIN RECEBER ON (VENDA.NOTA_FISCAL=RECEBER.NOTA_FISCAL)"
      << "LEFT JOIN CLIENTES ON (VENDA.COD_CLIENTE=CLIENTES.COD_CLIENTE)"
      << "left join cad_bairro on (cad_bairro.bairro_codigo=clientes.bairro_codigo)"
      << "LEFT JOIN CLIENTES AS CLIENTES2 ON (CLIENTES2.COD_CLIENTE=CLIENTES.CLI_CODIGO_CONVENIO)"
      << "left join cad_bairro cad_bairro2 on (cad_bairro2.bairro_codigo=clientes2.bairro_codigo)"
      << "JOIN VENDAITEM ON (VENDA.nota_fiscal=VENDAITEM.NOTA_FISCAL)"
      << "JOIN PRODUTOS ON (VENDAITEM.COD_PRODUTO=produtos.COD_PRODUTO)"
      << "JOIN GRUPO on (PRODUTOS.CODIGO_GRUPO=GRUPO.CODIGO_GRUPO)"
      << "JOIN IMPOSTOS ON (IMPOSTOS.COD_IMPOSTOS=GRUPO.COD_IMPOSTOS)"
      << "WHERE VENDA.nota_fiscal =:pCodigo"
      << "AND VENDAITEM.QTDECANCELADA IS NULL"
      << "AND (receber.parcela=(select max(RECEBER.PARCELA) from receber where "
         "receber.nota_fiscal=:pCodigo)or(receber.parcela is null))";
    if (q.Voucher) {
        if (q.OnlyUnprinted)
            l << "and ((vendaitem.vendaitem_imprimiu is null) and ((PRODUTOS.PROD_IMPRIMEFICHA IS "
                 "NULL)or(PRODUTOS.PROD_IMPRIMEFICHA <> 'N')))";
    } else {
        if (q.OnlyUnprinted) l << "and vendaitem.vendaitem_imprimiu is null";
        if (q.OnlyUnprinted && q.ByGroup) l << "and grupo.grupo_impressora=:pGrupo";
    }
    // Vouchers group like the receipt (by the line too): each voucher row is one line of the sale.
    if (g)
        l << "group by "
             "1,2,3,4,5,6,7,8,9,10,11,13,14,15,16,21,22,23,24,25,26,33,34,35,36,37,38,39,40,41,42,43,44,45,46,47,48,49";
    else l << "order by vendaitem.cod_vendaitem";
    s.Params << qMakePair(QStringLiteral("pCodigo"), QVariant(sale));
    if (!q.Voucher && q.OnlyUnprinted && q.ByGroup) s.Params << qMakePair(QStringLiteral("pGrupo"), QVariant(group));
    return s;
}

// ---- The receipt and the tickets ---------------------------------------------------------------

QString TableWord(const QString& tableKind)
{
    const QString k = tableKind.trimmed().toUpper();
    if (k == u"C") return QStringLiteral("CARTAO");
    if (k == u"V") return QStringLiteral("VENDA");
    if (k == u"P") return QStringLiteral("PULSEIRA");
    return QStringLiteral("MESA");
}

int CentreBlanks(int length) { return print::CentreBlanks(length, 40); }

print::TReceipt Compose(const TReceiptInput& in)
{
    print::TReceipt r;
    r.Size = 8;
    const QString m(std::max(0, in.MarginLeft) + 1, u' ');
    auto add = [&](const QString& text) { r.Add(m + text); };
    const TReceiptRow first = in.Rows.isEmpty() ? TReceiptRow() : in.Rows.first();
    const bool receipt = !in.Ticket;

    const QString document = first.TipoCliente == QStringLiteral("FÍSICA") ? FuncoesU::FormatCpf(first.CpfCnpj)
                                                                           : FuncoesU::FormatCnpj(first.CpfCnpj);
    const QString order = PadLeft(QString::number(first.Pedido), 4, u'0');
    if (receipt) {
        if (!in.Message.isEmpty()) {
            add(QString(40, u'*'));
            QString msg = in.Message;
            msg.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            for (const QString& line : msg.split(u'\n')) add(line);
            add(QString(40, u'*'));
        }
        const QString company = FuncoesU::StripAccents(in.Fantasia.left(40)).trimmed();
        add(QString(CentreBlanks(company.size()), u' ') + company);
        const QString phone = in.Telefone.left(40).trimmed();
        add(QString(std::max(0, CentreBlanks(phone.size()) - 1), u' ') + phone);
        if (FuncoesU::IsValidCpfCnpj(in.Cnpj) && in.Cnpj != QLatin1String("00000000000000") &&
            in.Cnpj != QLatin1String("00000000000"))
            add(QStringLiteral("CNPJ: ") + FuncoesU::FormatCnpj(in.Cnpj));
    }
    add(kDash);
    add(QStringLiteral("DATA    : ") + in.Now.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    if (receipt) {
        if (first.NotaMesa > 0) {
            if (in.TableWord == u"MESA")
                add(QStringLiteral("MESA    : %1 | PEDIDO: %2").arg(first.NotaMesa).arg(order));
            else add(QStringLiteral("%1: %2 PEDIDO: %3").arg(in.TableWord).arg(first.NotaMesa).arg(order));
        } else {
            add(QStringLiteral("PEDIDO  : ") + order);
        }
        add(kDash);
        const bool identified = in.WalkIn && !in.Identification.trimmed().isEmpty();
        add(QStringLiteral("CLIENTE : ") +
            (identified ? FuncoesU::StripAccents(in.Identification.left(30)) : first.NomeRazao.left(30)));
        if (!first.Convenio.isEmpty()) add(QStringLiteral("CONVÊNIO: ") + first.Convenio.left(30));
        add(QStringLiteral("CPF/CNPJ: ") + document);
        add(QStringLiteral("RG/IE   : ") + first.RgIe);
    } else if (first.NotaMesa > 0) {
        if (in.TableWord == u"MESA") add(QStringLiteral("MESA    : %1").arg(first.NotaMesa));
        else if (in.TableWord == u"CARTAO") add(QStringLiteral("CARTAO  : %1").arg(first.NotaMesa));
        else add(QStringLiteral("%1 : %2").arg(in.TableWord).arg(first.NotaMesa));
    }
    add(kDash);
    if (receipt) {
        add(QStringLiteral("CÓDIGO|DESC|UNID|  UNIT|  TOTAL"));
        add(kDash);
    } else {
        add(QStringLiteral("QTD|DESCRIÇÃO"));
        add(kDash);
        add(QStringLiteral(" "));
    }
    for (const TReceiptRow& row : in.Rows) {
        if (in.Detailed) add(row.Inicio.isValid() ? row.Inicio.toString(QStringLiteral("dd/MM/yy hh:mm")) : QString());
        if (receipt) {
            const QString code = PadLeft(QString::number(row.CodProduto), 6, u'0');
            const QString qty = PadLeft(rtl::FormatFloat(QStringLiteral("####0.00"), row.Qtde), 7);
            const QString unit =
                (row.Unidade.left(3).trimmed() + u'/' + rtl::FormatFloat(QStringLiteral("###"), row.Medida))
                    .leftJustified(4);
            const QString price = PadLeft(rtl::FormatFloat(QStringLiteral("#####0.00"), row.VlUnit), 6);
            const QString total = PadLeft(rtl::FormatCurr(QStringLiteral("######0.00"), row.VlTotal), 7);
            add(code + u' ' + FuncoesU::StripAccents(row.NomeProduto.left(33)));
            add(QStringLiteral("QTD.") + qty + u'|' + unit + u'|' + price + u'|' + total);
            continue;
        }
        add(FuncoesU::StripAccents(
            (rtl::FormatFloat(QStringLiteral("000"), row.Qtde) + u'|' + row.NomeProduto).left(40)));
        const QString name = row.NomeProduto.trimmed().toUpper();
        if (name == u"PIZZA" || name == u"PIZZA ENTREGA") {
            if (row.PizzaTamanho == u"1/2") add(QStringLiteral("TAMANHO: 1/2 METRO"));
            else if (row.PizzaTamanho == u"1m") add(QStringLiteral("TAMANHO: 1 METRO"));
            else if (!row.PizzaTamanho.isEmpty()) add(QStringLiteral("TAMANHO: ") + row.PizzaTamanho);
            add(row.PizzaBorda == u"S" ? QStringLiteral("BORDA RECHEADA: SIM") : QStringLiteral("BORDA RECHEADA: NÃO"));
            if (!row.PizzaSaborBorda.isEmpty()) add(QStringLiteral("BORDA: ") + row.PizzaSaborBorda);
            for (int i = 0; i < row.PizzaSabores.size() && i < 5; ++i)
                if (!row.PizzaSabores[i].isEmpty()) add(QStringLiteral("SABOR%1: ").arg(i + 1) + row.PizzaSabores[i]);
            if (!row.PizzaPromocional.isEmpty()) add(row.PizzaPromocional);
            if (!row.PizzaObs.isEmpty()) {
                add(kDash);
                add(QStringLiteral("-------- A T E N C A O --------"));
                add(kDash);
                QString obs = row.PizzaObs;
                obs.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
                for (const QString& line : obs.split(u'\n')) add(line);
                add(kDash);
            }
        }
        add(QStringLiteral(" "));
    }
    if (receipt) {
        rtl::Currency liquid = first.TotalLiquido;
        add(QStringLiteral("VALOR TOTAL BRUTO: ") + FuncoesU::MoneyDisplay(first.TotalBruto));
        if (in.ServiceCharge && in.ScreenTable > 0 && in.ScreenTable <= 499) {
            if (first.VlJuros > 0) {
                add(QStringLiteral("TAXA DE SERVICOS: ") + PadLeft(FuncoesU::MoneyDisplay(first.VlJuros), 19));
            } else {
                const rtl::Currency fee(rtl::RoundCents(in.ScreenTotal.ToDouble() * in.ServicePercent / 100.0));
                add(QStringLiteral("TAXA DE SERVICOS: ") + rtl::FormatCurr(QStringLiteral("########0.00"), fee));
                liquid += fee;
            }
        }
        add(QStringLiteral("VALOR DO DESCONTO: ") + FuncoesU::MoneyDisplay(first.VlDesconto));
        add(QStringLiteral("VALOR TOTAL LÍQUIDO: ") + FuncoesU::MoneyDisplay(liquid));
        add(kDash);
        if (first.RecCredCli > 0)
            add(QStringLiteral("UTILIZADO DO CRÉDITO: ") + FuncoesU::MoneyDisplay(first.RecCredCli));
        if (first.RecDinheiro > 0)
            add(QStringLiteral("VLR PAGO DINHEIRO: ") + FuncoesU::MoneyDisplay(first.RecDinheiro));
        if (first.RecBanco + first.CartaoCredito > 0)
            add(QStringLiteral("VLR PAGO CARTÃOS: ") + FuncoesU::MoneyDisplay(first.RecBanco + first.CartaoCredito));
        if (first.RecCheque > 0) add(QStringLiteral("VLR PAGO CHEQUE: ") + FuncoesU::MoneyDisplay(first.RecCheque));
        if (first.NotaTrocoCredito == u"S") {
            if (first.TrocoCredito > 0)
                add(QStringLiteral("CRÉDITO CLIENTE: ") + FuncoesU::MoneyDisplay(first.TrocoCredito));
        } else if (first.TrocoBanco + first.TrocoCheque + first.TrocoDinheiro > 0) {
            add(QStringLiteral("VLR DO TROCO: ") +
                FuncoesU::MoneyDisplay(first.TrocoBanco + first.TrocoCheque + first.TrocoDinheiro));
        }
        if (first.NotaVlAprazo > 0) add(QStringLiteral("VLR A PRAZO: ") + FuncoesU::MoneyDisplay(first.NotaVlAprazo));
        if (in.Reprint && first.NotaTotRecParcial > 0) {
            add(QStringLiteral("PARCIAL PAGO: ") + FuncoesU::MoneyDisplay(first.NotaTotRecParcial));
            add(QStringLiteral("VLR RESTANTE: ") + FuncoesU::MoneyDisplay(liquid - first.NotaTotRecParcial));
        }
        if (first.CliCredito > 0) {
            add(kDash);
            add(QStringLiteral("CRÉDITO ATUAL: ") + FuncoesU::MoneyDisplay(first.CliCredito));
        }
        if (first.ReceberAprazo == u"N") add(QStringLiteral("FORMA DE PAGAMENTO: À VISTA"));
        else if (first.ReceberAprazo == u"S") {
            add(QStringLiteral("FORMA DE PAGAMENTO: À PRAZO"));
            add(QStringLiteral("VLR A PRAZO:         ") + FuncoesU::MoneyDisplay(first.NotaVlAprazo));
            add(QStringLiteral("NR.PARCELAS:         ") + rtl::FormatFloat(QStringLiteral("00"), first.NrParcelas));
            add(QStringLiteral(" "));
            for (const TInstalment& p : in.Instalments) {
                add(QStringLiteral("PARC.:%1 VENC.: %2 VLR: %3")
                        .arg(p.Parcela)
                        .arg(p.Vencimento.toString(QStringLiteral("dd/MM/yy")), FuncoesU::MoneyDisplay(p.Valor)));
                add(QStringLiteral(" "));
            }
            add(QStringLiteral(" "));
            add(QStringLiteral(" "));
            add(QStringLiteral(" ________________________"));
            add(QStringLiteral("        ASSINATURA"));
            add(kDash);
        }
    } else {
        r.Size = 10;
        add(QStringLiteral("LOCAL: ") + in.Group);
        add(kDash);
        if (!in.OrderNote.trimmed().isEmpty()) {
            add(QStringLiteral("OBSERVAÇÃO !!!! ATENÇÃO !!!!"));
            add(kDash);
            QString note = in.OrderNote;
            note.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            for (const QString& line : note.split(u'\n')) add(line);
        }
    }
    if (in.Delivery) {
        add(kDash);
        add(QStringLiteral("*** !!! DADOS DE ENTREGA !!! **"));
        add(kDash);
        add(QStringLiteral("CLIENTE: ") + in.Identification);
        add(QStringLiteral("TELEFONE: ") + in.DeliveryPhone);
        if (!in.DeliveryPlace.isEmpty()) add(QStringLiteral("LOCAL DE ENTREGA: ") + in.DeliveryPlace);
        if (!in.DeliveryPayment.isEmpty())
            add(QStringLiteral("FORMA PGTO: ") + FuncoesU::StripAccents(in.DeliveryPayment));
        if (!in.DeliveryPhone.trimmed().isEmpty())
            add(QStringLiteral("TELEFONE: ") + FuncoesU::StripAccents(in.DeliveryPhone));
        if (!in.DeliveryPayment.isEmpty() || !in.DeliveryPhone.trimmed().isEmpty()) add(kDash);
        if (!in.DeliveryNote.isEmpty()) {
            add(QStringLiteral("OBSERVAÇÕES: ") + in.DeliveryNote.mid(0, 27));
            for (int from : {27, 67})
                if (!in.DeliveryNote.mid(from, 40).trimmed().isEmpty()) add(in.DeliveryNote.mid(from, 40));
            add(kDash);
        }
    }
    add(QStringLiteral("USUÁRIO: ") + in.User);
    add(QStringLiteral("MIRAV Rivurudi"));
    if (!(in.Ticket && in.GroupTickets)) {
        for (int i = 0; i <= std::max(0, in.SkipLines); ++i) add(QStringLiteral(" "));
        if (in.SkipLines > 0) add(QStringLiteral("."));
    }
    r.MapText(FuncoesU::StripAccents);
    return r;
}

// ---- Vouchers ----------------------------------------------------------------------------------

int VoucherCount(double quantity) { return quantity < 1 ? 0 : int(std::floor(quantity + 1e-9)); }

QString VoucherText(const QString& productName, const QString& user, int table, const QDateTime& now)
{
    QStringList l;
    l << kDash << QStringLiteral(" VALE UM(A): ") + productName.left(27);
    if (productName.size() > 27) l << productName.mid(27, 40);
    l << kDash << QStringLiteral("DATA   : ") + now.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))
      << QStringLiteral("USUARIO: %1 MESA:%2").arg(user).arg(table) << kDash << QStringLiteral("OBSERVACOES")
      << QStringLiteral(" ") << QStringLiteral(" ") << QStringLiteral(" ") << kDash << QStringLiteral("MIRAV Rivurudi")
      << kDash;
    return l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

int VoucherModel(const QString& stationPrinter)
{
    const QString p = stationPrinter.trimmed().toUpper();
    if (p == u"BEMATECH MP2500") return 0;
    if (p == u"BEMATECH MP20") return 1;
    if (p == u"BEMATECH MP4000") return 5;
    if (p == u"BEMATECH MP4200") return 7;
    return -1;
}

// ---- Print routing -----------------------------------------------------------------------------

TRouting Route(const TRoutingState& s)
{
    TRouting r;
    const bool noRequest = !s.FiscalRequested && !s.ReceiptRequested;
    const QString cash = s.PrintCash.trimmed().isEmpty() ? s.OwnCash : s.PrintCash.trimmed();
    if ((s.PrintsOn == QStringLiteral("NÃO FISCAL") && noRequest) || (s.ReceiptRequested && !s.FiscalRequested) ||
        s.TicketMode) {
        if (!s.TicketMode) {
            r.ReceiptJob = true;
            r.Receipt.Caixa = cash;
            r.Receipt.Tipo =
                s.NfceRequested ? (s.ManualNfce ? QStringLiteral("Ë") : QStringLiteral("E")) : QStringLiteral("N");
            if (s.PrintOnly) {
                r.Receipt.SoImprime = QStringLiteral("E");
                if (r.Receipt.Tipo == u"Ë") r.Receipt.Tipo = QStringLiteral("E");
            }
            return r; // the request flags stay as they were
        }
        r.PrintTickets = true;
    }
    if (!s.TicketMode &&
        ((s.PrintsOn == QLatin1String("FISCAL") && noRequest) || (s.FiscalRequested && !s.ReceiptRequested))) {
        r.FiscalJob = true;
        r.Fiscal = TJobRow{QStringLiteral("F"), s.OwnCash, QString()};
    }
    r.ClearRequests = true;
    return r;
}

QString UnprintedText(int count)
{
    return QStringLiteral("TOTAL DE ITENS: ") + rtl::FormatFloat(QStringLiteral("00"), count);
}

TUnprintedMark UnprintedMark(bool byGroup, bool table, int count)
{
    if (!byGroup) return {false, QString(), table ? 326 : 358};
    if (count == 0) return {false, QString(), 347};
    return {true, UnprintedText(count), 315};
}

} // namespace cadVendaMercadoCupom
