/*
 * Reads the register rows a fiscal note needs through left joins: one party by its code, and the
 * products of a sale's lines keyed by line. Both readers take their columns by position, so a
 * select list and the assignments below it must change together. Texts pass through NameText,
 * while values whose null has a meaning pass through OrNull into a QVariant.
 */
#include "sales/SaleDocumentFiscalNames.h"

#include "platform/data/StatementCache.h"
#include "sales/SaleDocument.h"
#include "sales/SaleDocumentNames.h"

#include <QVariantList>

namespace SaleDocument {

namespace {

// Turns a typed null, such as a null string or a null integer, into the plain invalid QVariant.
QVariant OrNull(const QVariant& v) { return v.isValid() && !v.isNull() ? v : QVariant(); }

} // namespace

std::optional<TFiscalParty> FiscalParty(TDatabase& db, int codCliente)
{
    // Code 0 means no party, so the query is skipped.
    if (codCliente == 0) return std::nullopt;
    const QVariantList r = data::CachedRow(
        db,
        QStringLiteral("select C.COD_CLIENTE, C.CLI_CODIGO_CONVENIO, C.NOME_RAZAO, C.FANTASIA, C.TIPO_CLIENTE, "
                       "C.RG_IE, C.EMAIL, C.CPF_CNPJ, C.PRODUTOR_SN, C.CLI_SUBSTITUTO, C.ENDERECO_RESIDENCIAL, "
                       "C.NR_RESIDENCIAL, C.REFERENCIA_RESIDENCIAL, C.BAIRRO_RESIDENCIAL, C.CEP_RESIDENCIAL, "
                       "C.COD_IBGE, C.UF_RESIDENCIAL, C.COD_PAIS, C.TELEFONE_RESIDENCIAL, C.CELULAR, "
                       "M.NOME_MUNICIPIO, E.UF, P.NOME_PAIS from CLIENTES C "
                       "left join MUNICIPIOS M on M.COD_IBGE=C.COD_IBGE "
                       "left join ESTADOS E on E.COD_ESTADO=M.COD_ESTADO "
                       "left join PAISES P on P.COD_PAIS=C.COD_PAIS where C.COD_CLIENTE=?"),
        {codCliente});
    // Town, state and country come by left joins, so a missing one still yields the row; an empty
    // result means CLIENTES itself has no such code.
    if (r.isEmpty()) return std::nullopt;
    TFiscalParty p;
    // Columns 0 and 1 are the integers; the 21 pointers below take columns 2 to 22 in the select's
    // order, so a column added in the middle shifts each one after it.
    int i = 0;
    p.CodCliente = r.value(i++).toInt();
    p.CliCodigoConvenio = r.value(i++).toInt();
    for (QString* s : {&p.NomeRazao,
                       &p.Fantasia,
                       &p.TipoCliente,
                       &p.RgIe,
                       &p.Email,
                       &p.CpfCnpj,
                       &p.ProdutorSn,
                       &p.CliSubstituto,
                       &p.EnderecoResidencial,
                       &p.NrResidencial,
                       &p.ReferenciaResidencial,
                       &p.BairroResidencial,
                       &p.CepResidencial,
                       &p.CodIbge,
                       &p.UfResidencial,
                       &p.CodPais,
                       &p.TelefoneResidencial,
                       &p.Celular,
                       &p.NomeMunicipio,
                       &p.Uf,
                       &p.NomePais})
        *s = NameText(r.value(i++));
    return p;
}

QHash<int, TLineProduct> LineProducts(TDatabase& db, const TSaleDocument& sale)
{
    QHash<int, TLineProduct> products;
    // GRUPO is joined twice because a product points at it through both COD_GRUPO and
    // CODIGO_GRUPO.
    for (const QVariantList& r : data::CachedRows(
             db,
             QStringLiteral("select I.COD_VENDAITEM, P.COD_PRODUTO, P.PROD_TIPOITEM, P.NCM, P.EX_TIPI, P.COD_BARRAS, "
                            "P.UNIDADE, P.ANP_CODIGO, A.ANP_PRODUTO, P.NCMINVALIDO, P.VL_PROMOCAO, "
                            "P.QT_ESTOQUE_FISCAL, P.QT_UND, P.COD_IMPOSTOS, G.COD_IMPOSTOS, GC.COD_IMPOSTOS, "
                            "F.NATUREZA_CFOP from VENDAITEM I "
                            "left join PRODUTOS P on P.COD_PRODUTO=I.COD_PRODUTO "
                            "left join GRUPO G on G.CODIGO_GRUPO=P.COD_GRUPO "
                            "left join GRUPO GC on GC.CODIGO_GRUPO=P.CODIGO_GRUPO "
                            "left join CAD_ANP A on A.ANP_CODIGO=P.ANP_CODIGO "
                            "left join CFOP F on F.COD_CFOP=I.COD_CFOP where I.NOTA_FISCAL=?"),
             {sale.Header.NotaFiscal})) {
        TLineProduct p;
        // Tests the key read from PRODUTOS, not the line's COD_PRODUTO, so a code on the line that
        // is not registered gives false.
        p.Found = !OrNull(r.value(1)).isNull();
        // The line key (0) and the product key (1) are read by fixed position; the running index
        // covers 2 up to the CFOP's nature at 16.
        int i = 2;
        for (QString* s : {&p.ProdTipoitem, &p.Ncm, &p.ExTipi, &p.CodBarras, &p.Unidade, &p.AnpCodigo, &p.AnpProduto})
            *s = NameText(r.value(i++));
        p.Ncminvalido = r.value(i++).toInt();
        p.VlPromocao = r.value(i++).toDouble();
        p.QtEstoqueFiscal = r.value(i++).toDouble();
        p.QtUnd = OrNull(r.value(i++));
        p.CodImpostos = OrNull(r.value(i++));
        p.GrupoCodImpostos = OrNull(r.value(i++));
        p.CodigoGrupoCodImpostos = OrNull(r.value(i++));
        p.NaturezaCfop = NameText(r.value(i++));
        // insert replaces an equal key, so if a join returned two rows for one line the later one
        // would stay.
        products.insert(r.value(0).toInt(), p);
    }
    return products;
}

} // namespace SaleDocument
