/*
 * Looks up the names behind a sale's codes and hands them back as plain structs, writing nothing.
 * Rows come from the cached statements as value lists read by position, so each select list and
 * the code that unpacks it must keep the same column order. Texts pass through NameText, which
 * settles blobs and nulls in one place. LineNames and LineDetails key their results by
 * COD_VENDAITEM, so a caller can match them to the sale's lines.
 */
#include "sales/SaleDocumentNames.h"

#include "platform/data/StatementCache.h"
#include "sales/SaleDocument.h"

#include <QVariantList>

namespace SaleDocument {

// A null value ends as an empty string, so the readers below need no null check of their own.
QString NameText(const QVariant& v)
{
    return v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString();
}

std::optional<TParty> Party(TDatabase& db, int codCliente)
{
    if (codCliente == 0) return std::nullopt;
    // The left joins keep the customer's row when its district, town, state or group is missing.
    // The state is reached through the town, so a customer without a registered town has no E.UF
    // either.
    const QVariantList r = data::CachedRow(
        db,
        QStringLiteral("select C.COD_CLIENTE, C.NOME_RAZAO, C.FANTASIA, C.TIPO_CLIENTE, C.CPF_CNPJ, C.RG_IE, "
                       "C.TELEFONE_RESIDENCIAL, C.CELULAR, C.ENDERECO_RESIDENCIAL, C.NR_RESIDENCIAL, "
                       "C.BAIRRO_RESIDENCIAL, C.REFERENCIA_RESIDENCIAL, C.CEP_RESIDENCIAL, C.CIDADE_RESIDENCIAL, "
                       "C.UF_RESIDENCIAL, B.BAIRRO_NOME, "
                       "M.NOME_MUNICIPIO, E.UF, G.GRUPOCLI_DESCRICAO from CLIENTES C "
                       "left join CAD_BAIRRO B on B.BAIRRO_CODIGO=C.BAIRRO_CODIGO "
                       "left join MUNICIPIOS M on M.COD_IBGE=C.COD_IBGE "
                       "left join ESTADOS E on E.COD_ESTADO=M.COD_ESTADO "
                       "left join CAD_GRUPOCLI G on G.GRUPOCLI_CODIGO=C.GRUPOCLI_CODIGO where C.COD_CLIENTE=?"),
        {codCliente});
    if (r.isEmpty()) return std::nullopt;
    TParty p;
    int i = 0;
    p.CodCliente = r.value(i++).toInt();
    // The pointers follow the select from NOME_RAZAO to GRUPOCLI_DESCRICAO, with i already past
    // the code. A column added to one list but not at the same place in the other shifts every
    // later field onto its neighbour's value.
    for (QString* s :
         {&p.NomeRazao, &p.Fantasia, &p.TipoCliente, &p.CpfCnpj, &p.RgIe, &p.TelefoneResidencial, &p.Celular,
          &p.EnderecoResidencial, &p.NrResidencial, &p.BairroResidencial, &p.ReferenciaResidencial, &p.CepResidencial,
          &p.CidadeResidencial, &p.UfResidencial, &p.BairroNome, &p.NomeMunicipio, &p.Uf, &p.GrupocliDescricao})
        *s = NameText(r.value(i++));
    return p;
}

QString UserLogin(TDatabase& db, int usuarioCodigo)
{
    return NameText(
        data::CachedValue(db, QStringLiteral("select LOGIN from USUARIOS where CODIGO=?"), {usuarioCodigo}));
}

QHash<int, TLineNames> LineNames(TDatabase& db, int sale)
{
    QHash<int, TLineNames> names;
    // Column 6 is the group the product names and column 8 the key of the GRUPO row found for it.
    // A product of group 5 with no such row gives CodigoGrupo 5 and GrupoFound false.
    for (const QVariantList& r : data::CachedRows(
             db,
             QStringLiteral("select I.COD_VENDAITEM, P.CODIGO, P.COD_BARRAS, P.NOME_VULGAR, P.PROD_TIPOITEM, "
                            "F.NM_FUNCIONARIO, P.CODIGO_GRUPO, P.PROD_IMPRIMEFICHA, G.CODIGO_GRUPO, "
                            "G.GRUPO_IMPRESSORA from VENDAITEM I "
                            "left join PRODUTOS P on P.COD_PRODUTO=I.COD_PRODUTO "
                            "left join GRUPO G on G.CODIGO_GRUPO=P.CODIGO_GRUPO "
                            "left join FUNCIONARIO F on F.COD_FUNCIONARIO=I.COD_FUNCIONARIO where I.NOTA_FISCAL=?"),
             {sale}))
        names.insert(r.value(0).toInt(),
                     {NameText(r.value(1)), NameText(r.value(2)), NameText(r.value(3)), NameText(r.value(4)),
                      NameText(r.value(5)), r.value(6).toInt(), NameText(r.value(7)),
                      r.value(8).isValid() && !r.value(8).isNull(), NameText(r.value(9))});
    return names;
}

TLineDetails LineDetails(TDatabase& db, const TSaleDocument& sale)
{
    TLineDetails d;
    // The map entry is created only for a text that is not blank, so a line without complements
    // has no key at all.
    for (const QVariantList& r :
         data::CachedRows(db,
                          QStringLiteral("select COD_VENDAITEM, VENDAITEMCOMPL_DESCRICAO from CAD_VENDAITEMCOMPL where "
                                         "NOTA_FISCAL=? order by COD_VENDAITEM"),
                          {sale.Header.NotaFiscal}))
        if (const QString text = NameText(r.value(1)).trimmed(); !text.isEmpty())
            d.Complements[r.value(0).toInt()] << text;
    for (const QVariantList& r : data::CachedRows(
             db,
             QStringLiteral("select COD_VENDAITEM, ODONTOGRAMA_DENTE from CAD_ODONTOGRAMA where NOTA_FISCAL=? order by "
                            "ODONTOGRAMA_CODIGO"),
             {sale.Header.NotaFiscal}))
        d.Teeth[r.value(0).toInt()] << r.value(1).toInt();
    return d;
}

QHash<int, TLineNames> LineNames(TDatabase& db, const TSaleDocument& sale)
{
    return LineNames(db, sale.Header.NotaFiscal);
}

} // namespace SaleDocument
