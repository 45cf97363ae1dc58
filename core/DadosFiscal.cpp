#include "core/DadosFiscal.h"

#include "platform/data/DBTables.h"
#include "platform/win/Paths.h"

#include <QFile>

namespace DadosFiscal {

QStringList NfeSql(bool partner)
{
    return {
        QStringLiteral(
            "select vi.NOTA_FISCAL, vi.COD_VENDAITEM, vi.COD_PRODUTO, vi.SERVICO, vi.COD_CFOP, vi.TIPOVENDAITEM,"),
        QStringLiteral(
            "vi.INFADICIONAL, vi.CST, coalesce(vi.ORIGEM_CST, 0) as ORIGEM_CST, vi.BC_ICMS, vi.PC_ICMS, vi.VL_ICMS,"),
        QStringLiteral(
            "vi.BC_ICMS_ST, vi.PC_IPI, vi.VL_IPI, vi.VENDAITEM_OS, vi.VENDAITEM_LETRA, vi.QTDE, vi.VL_UNIT,"),
        QStringLiteral("vi.VL_BRUTO, vi.VL_VENDIDO, vi.DESCONTO, vi.VL_ICMS_SUBST, vi.VL_OUTRAS_DESP, vi.VL_FRETE,"),
        QStringLiteral("vi.VL_FRETE as FRETEITEM, vi.VL_SEGURO, vi.VENDAITEM_QT_TRANSMITIDA, vi.QT_FISCAL,"),
        QStringLiteral("vi.VENDAITEM_BRUTO_TRANSMITIDO, vi.VENDAITEM_DESC_TRANSMITIDO,"),
        QStringLiteral("coalesce(nullif(trim(vi.UNIDADE), ''), p.UNIDADE) as UNIDADE,"),
        QStringLiteral("p.COD_PRODUTO as PROD_COD_PRODUTO, p.PROD_TIPOITEM, p.NCM, p.NCMINVALIDO, p.COD_BARRAS,"),
        QStringLiteral("p.VL_PROMOCAO, p.ANP_CODIGO, anp.ANP_PRODUTO,"),
        QStringLiteral("case when upper(trim(coalesce(p.UNIDADE, ''))) = 'KG' or coalesce(p.QT_UND, 0) <= 0"),
        QStringLiteral("then p.QT_ESTOQUE_FISCAL else p.QT_ESTOQUE_FISCAL / p.QT_UND end as QT_ESTOQUE_FISCAL,"),
        QStringLiteral("coalesce(nullif(g.COD_IMPOSTOS, 0), p.COD_IMPOSTOS) as COD_IMPOSTOS, cfop.NATUREZA_CFOP,"),
        QStringLiteral("c.NOME_RAZAO, c.FANTASIA, c.TIPO_CLIENTE, c.RG_IE, c.EMAIL, c.CPF_CNPJ, c.PRODUTOR_SN,"),
        QStringLiteral("c.ENDERECO_RESIDENCIAL, c.NR_RESIDENCIAL, c.REFERENCIA_RESIDENCIAL, c.BAIRRO_RESIDENCIAL,"),
        QStringLiteral(
            "c.COD_IBGE, c.UF_RESIDENCIAL, c.CEP_RESIDENCIAL, c.COD_PAIS, c.TELEFONE_RESIDENCIAL, c.CELULAR,"),
        QStringLiteral("c.CLI_SUBSTITUTO, c.COD_CNAE, cb.BAIRRO_NOME, cm.NOME_MUNICIPIO, ce.UF, cp.NOME_PAIS,"),
        QStringLiteral("cn.DESC_CNAE, t.NOME_RAZAO as TRANSP_NOME_RAZAO, t.CPF_CNPJ as TRANSP_CPF_CNPJ,"),
        QStringLiteral("t.ENDERECO_RESIDENCIAL as TRANSP_ENDERECO, t.NR_RESIDENCIAL as TRANSP_NR,"),
        QStringLiteral("t.BAIRRO_RESIDENCIAL as TRANSP_BAIRRO, tm.NOME_MUNICIPIO as TRANSP_MUNICIPIO,"),
        QStringLiteral("coalesce(nullif(trim(te.UF), ''), t.UF_RESIDENCIAL) as TRANSP_UF,"),
        QStringLiteral("v.COD_CLIENTE, v.COD_TRANSPORTADORA, v.NF_EMISSOR, v.NF_EMISSOR2"),
        QStringLiteral("from vendaitem vi"),
        QStringLiteral("join venda v on (v.nota_fiscal = vi.nota_fiscal)"),
        QStringLiteral("left join produtos p on (p.cod_produto = vi.cod_produto)"),
        QStringLiteral("left join grupo g on (g.codigo_grupo = p.cod_grupo)"),
        QStringLiteral("left join cad_anp anp on (anp.anp_codigo = p.anp_codigo)"),
        QStringLiteral("left join cfop on (cfop.cod_cfop = vi.cod_cfop)"),
        partner ? QStringLiteral("left join clientes k on (k.cod_cliente = v.cod_cliente) "
                                 "left join clientes c on (c.cod_cliente = k.cli_codigo_convenio)")
                : QStringLiteral("left join clientes c on (c.cod_cliente = v.cod_cliente)"),
        QStringLiteral("left join cad_bairro cb on (cb.bairro_codigo = c.bairro_codigo)"),
        QStringLiteral("left join municipios cm on (cm.cod_ibge = c.cod_ibge)"),
        QStringLiteral("left join estados ce on (ce.cod_estado = cm.cod_estado)"),
        QStringLiteral("left join paises cp on (cp.cod_pais = c.cod_pais)"),
        QStringLiteral("left join cnae cn on (cn.cod_cnae = c.cod_cnae)"),
        QStringLiteral("left join clientes t on (t.cod_cliente = v.cod_transportadora)"),
        QStringLiteral("left join municipios tm on (tm.cod_ibge = t.cod_ibge)"),
        QStringLiteral("left join estados te on (te.cod_estado = tm.cod_estado)"),
        QStringLiteral("where vi.nota_fiscal = :pNOTAFISCAL and vi.qtdecancelada is null"),
        QStringLiteral("order by vi.cod_vendaitem"),
    };
}

int AgreementPartner(TDatabase& db, int sale)
{
    return db
        .QueryValue(QStringLiteral("select coalesce(k.cli_codigo_convenio, 0) from venda v join clientes k on "
                                   "(k.cod_cliente = v.cod_cliente) where v.nota_fiscal = ?"),
                    {sale})
        .toInt();
}

void PrepareNfeQuery(TQuery& q, int sale)
{
    const bool partner = q.Database() && AgreementPartner(*q.Database(), sale) != 0;
    q.SQL.Clear();
    for (const QString& line : NfeSql(partner)) q.SQL.Add(line);
    q.ParamByName(QStringLiteral("pNOTAFISCAL")).SetAsInteger(sale);
    WriteStatementFile(NfeSql(partner).join(QLatin1Char('\n')));
}

void WriteStatementFile(const QString& sql)
{
    QFile f(win::MapFileForWriting(QStringLiteral("c:\\rivurudi\\busca.txt")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    f.write(sql.toUtf8() + '\n');
}

QString DetailSql(const TDetailTable& t, const QString& keyFields)
{
    const QString keys = keyFields.isEmpty() ? QString::fromLatin1(t.Master) : keyFields;
    QStringList conds;
    for (const QString& k : keys.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        conds << QStringLiteral("%1 = :%1").arg(k.trimmed());
    if (*t.Filter) conds << QStringLiteral("(%1)").arg(QString::fromLatin1(t.Filter));
    QString sql = QStringLiteral("SELECT * FROM ") + QString::fromLatin1(t.Table);
    if (!conds.isEmpty()) sql += QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
    return sql + QStringLiteral(" ORDER BY ") +
           QString::fromLatin1(t.Index).replace(QLatin1Char(';'), QStringLiteral(", "));
}

} // namespace DadosFiscal
