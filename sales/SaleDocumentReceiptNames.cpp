#include "sales/SaleDocumentReceiptNames.h"

#include "platform/data/StatementCache.h"
#include "sales/SaleDocument.h"

#include <QSet>

namespace SaleDocument {

TReceiptNames ReceiptNames(TDatabase& db, const TSaleDocument& sale)
{
    TReceiptNames names;
    const QVariantList c = data::CachedRow(
        db,
        QStringLiteral(
            "select c.TIPO_CLIENTE, c.CLI_CREDITO, c.CPF_CNPJ, c.RG_IE, c.NOME_RAZAO, p.NOME_RAZAO from "
            "CLIENTES c left join CLIENTES p on (p.COD_CLIENTE=c.CLI_CODIGO_CONVENIO) where c.COD_CLIENTE=?"),
        {sale.Header.CodCliente});
    if (!c.isEmpty()) {
        TReceiptCustomer& k = names.Customer;
        k.TipoCliente = c.value(0).toString();
        k.CliCredito = rtl::Currency(c.value(1).toDouble());
        k.CpfCnpj = c.value(2).toString();
        k.RgIe = c.value(3).toString();
        k.NomeRazao = c.value(4).toString();
        k.Convenio = c.value(5).toString();
    }
    // Each product read once, however many lines name it.
    QSet<int> read;
    for (const TLine& l : sale.Lines) {
        if (read.contains(l.CodProduto)) continue;
        read.insert(l.CodProduto);
        const QVariantList p = data::CachedRow(
            db,
            QStringLiteral("select p.UNIDADE, p.MEDIDA, p.PROD_IMPRIMEFICHA, g.GRUPO_IMPRESSORA, g.COD_IMPOSTOS, "
                           "i.ALIQ_CUPOM from PRODUTOS p join GRUPO g on (g.CODIGO_GRUPO=p.CODIGO_GRUPO) join IMPOSTOS "
                           "i on (i.COD_IMPOSTOS=g.COD_IMPOSTOS) where p.COD_PRODUTO=?"),
            {l.CodProduto});
        if (p.isEmpty()) continue;
        TReceiptProduct r;
        r.Unidade = p.value(0).toString();
        r.Medida = p.value(1).toDouble();
        r.ProdImprimeficha = p.value(2).toString();
        r.GrupoImpressora = p.value(3).toString();
        r.CodImpostos = p.value(4).toInt();
        r.AliqCupom = p.value(5).toString();
        names.Products.insert(l.CodProduto, r);
    }
    return names;
}

} // namespace SaleDocument
