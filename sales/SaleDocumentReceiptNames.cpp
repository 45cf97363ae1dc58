/*
 * Reads the registration data a receipt prints beside a loaded sale, through cached statements.
 * The point of sale's receipt and the queue program's share the same customer lookup and differ in
 * how they treat a product without a group: the first leaves it out, the second keeps it. Sets
 * remember the codes already looked up, so a sale with many lines of one product costs one query
 * for it. A code with no row gets no entry in the returned maps, so callers must expect a missing
 * key.
 */
#include "sales/SaleDocumentReceiptNames.h"

#include "platform/data/StatementCache.h"
#include "sales/SaleDocument.h"
#include "sales/SaleDocumentNames.h"

#include <QSet>

namespace SaleDocument {

// The left joins keep the customer's row when the partner, the town or the state is missing; those
// texts then come from null columns. A code without a row returns the default struct, with Found
// false.
TReceiptCustomer ReceiptCustomer(TDatabase& db, int codCliente)
{
    TReceiptCustomer k;
    const QVariantList c = data::CachedRow(
        db,
        QStringLiteral("select c.TIPO_CLIENTE, c.CLI_CREDITO, c.CPF_CNPJ, c.RG_IE, c.NOME_RAZAO, p.NOME_RAZAO, "
                       "c.FANTASIA, c.CELULAR, c.TELEFONE_RESIDENCIAL, c.ENDERECO_RESIDENCIAL, c.NR_RESIDENCIAL, "
                       "c.BAIRRO_RESIDENCIAL, p.FANTASIA, m.NOME_MUNICIPIO, e.UF from CLIENTES c "
                       "left join CLIENTES p on (p.COD_CLIENTE=c.CLI_CODIGO_CONVENIO) "
                       "left join MUNICIPIOS m on (m.COD_IBGE=c.COD_IBGE) "
                       "left join ESTADOS e on (e.COD_ESTADO=c.COD_ESTADO) where c.COD_CLIENTE=?"),
        {codCliente});
    if (c.isEmpty()) return k;
    k.Found = true;
    k.TipoCliente = NameText(c.value(0));
    k.CliCredito = rtl::Currency(c.value(1).toDouble());
    // The list below follows the select's columns 2 to 14 by position, so a column added or moved
    // in the statement has to be moved here too. The partner's name, for one, is column 5 and
    // lands in Convenio.
    int i = 2;
    for (QString* s :
         {&k.CpfCnpj, &k.RgIe, &k.NomeRazao, &k.Convenio, &k.Fantasia, &k.Celular, &k.TelefoneResidencial,
          &k.EnderecoResidencial, &k.NrResidencial, &k.BairroResidencial, &k.ConvenioFantasia, &k.NomeMunicipio, &k.Uf})
        *s = NameText(c.value(i++));
    return k;
}

// The inner joins to GRUPO and IMPOSTOS drop a product whose group or tax row is missing, so it
// gets no entry in Products.
TReceiptNames ReceiptNames(TDatabase& db, const TSaleDocument& sale)
{
    TReceiptNames names;
    names.Customer = ReceiptCustomer(db, sale.Header.CodCliente);
    // Each product read once, however many lines name it.
    QSet<int> read;
    for (const TLine& l : sale.Lines) {
        if (read.contains(l.CodProduto)) continue;
        // Marked before the lookup, so a product that returns no row is not asked for again by a
        // later line.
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

// Here the group is a left join, so a product without one still gets its entry, with Grouped
// false.
TQueueReceiptNames QueueReceiptNames(TDatabase& db, const TSaleDocument& sale, bool garments)
{
    TQueueReceiptNames names;
    names.Customer = ReceiptCustomer(db, sale.Header.CodCliente);
    QSet<int> products, materials, colours;
    for (const TLine& l : sale.Lines) {
        if (!products.contains(l.CodProduto)) {
            products.insert(l.CodProduto);
            const QVariantList p = data::CachedRow(
                db,
                QStringLiteral("select p.UNIDADE, p.MEDIDA, p.QT_ESTOQUE_FISCAL, p.QT_UND, g.CODIGO_GRUPO, "
                               "g.COD_IMPOSTOS, g.GRUPO from PRODUTOS p left join GRUPO g on "
                               "(g.CODIGO_GRUPO=p.CODIGO_GRUPO) where p.COD_PRODUTO=?"),
                {l.CodProduto});
            if (!p.isEmpty()) {
                TQueueProduct q;
                q.Unidade = NameText(p.value(0));
                q.Medida = p.value(1).toDouble();
                q.QtEstoqueFiscal = p.value(2).toDouble();
                q.QtUnd = p.value(3).toDouble();
                // The key is read from the joined GRUPO, not from PRODUTOS: a product that names a
                // group with no row counts as ungrouped.
                q.Grouped = !p.value(4).isNull();
                q.CodImpostos = p.value(5);
                q.Grupo = NameText(p.value(6));
                names.Products.insert(l.CodProduto, q);
            }
        }
        // Code 0 stands for a line without a material; the colours below follow the same rule.
        if (l.MaterialCodigo != 0 && !materials.contains(l.MaterialCodigo)) {
            materials.insert(l.MaterialCodigo);
            const QVariant m = data::CachedValue(
                db, QStringLiteral("select MATERIAL_DESCRICAO from CAD_MATERIAL where MATERIAL_CODIGO=?"),
                {l.MaterialCodigo});
            if (!m.isNull()) names.Materials.insert(l.MaterialCodigo, NameText(m));
        }
        if (l.CorCodigo != 0 && !colours.contains(l.CorCodigo)) {
            colours.insert(l.CorCodigo);
            const QVariant c = data::CachedValue(
                db, QStringLiteral("select COR_DESCRICAO from CAD_COR where COR_CODIGO=?"), {l.CorCodigo});
            if (!c.isNull()) names.Colours.insert(l.CorCodigo, NameText(c));
        }
    }
    // One query for the whole sale, its rows then grouped by line. A line without garments has no
    // key in Garments.
    if (garments)
        for (const QVariantList& g : data::CachedRows(
                 db,
                 QStringLiteral("select COD_VENDAITEM, ROUPAS_QTDE, ROUPAS_DESCRICAO from CAD_ROUPAS where "
                                "NOTA_FISCAL=? order by COD_VENDAITEM, ROUPAS_DESCRICAO"),
                 {sale.Header.NotaFiscal}))
            names.Garments[g.value(0).toInt()].append({g.value(1).toDouble(), NameText(g.value(2))});
    if (sale.Header.BairroCodigo != 0)
        names.BairroNome =
            NameText(data::CachedValue(db, QStringLiteral("select BAIRRO_NOME from CAD_BAIRRO where BAIRRO_CODIGO=?"),
                                       {sale.Header.BairroCodigo}));
    return names;
}

} // namespace SaleDocument
