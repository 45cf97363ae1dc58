/*
 * Builds the birthday query from a fixed base and the conditions the caller's filter asks for; the
 * caller must then set the parameters that filter brings in.
 */
#include "services/office/cadAniversariantesRules.h"

namespace cadAniversariantesRules {

QString ListSql(TFilter filter, bool onlyWithEmail)
{
    // The left joins keep people who have no city, state or district on record. The text ends
    // inside the where clause, so each addition starts with " and".
    QString sql = QStringLiteral(
        "select clientes.cod_cliente, clientes.nome_razao, clientes.fantasia, clientes.cpf_cnpj, clientes.rg_ie, "
        "clientes.email, clientes.endereco_residencial, clientes.nr_residencial, clientes.bairro_residencial, "
        "clientes.referencia_residencial, clientes.cep_residencial, clientes.celular, clientes.telefone_residencial, "
        "clientes.dt_nascimento, municipios.nome_municipio, estados.uf, cad_bairro.bairro_codigo, "
        "cad_bairro.bairro_nome from clientes "
        "left join municipios on (municipios.cod_ibge = clientes.cod_ibge) "
        "left join estados on (estados.cod_estado = clientes.cod_estado) "
        "left join cad_bairro on (cad_bairro.bairro_codigo = clientes.bairro_codigo) "
        "where clientes.cli_status = 'ATIVO' and clientes.tipo_cliente = 'FÍSICA'");
    if (onlyWithEmail) sql += QStringLiteral(" and clientes.email is not null");
    // Month and day are compared without the year. A null birth date matches neither filter and
    // shows up only under All.
    if (filter == TFilter::Day)
        sql += QStringLiteral(" and extract(month from clientes.dt_nascimento) = :pMes "
                              "and extract(day from clientes.dt_nascimento) = :pDia");
    else if (filter == TFilter::Month) sql += QStringLiteral(" and extract(month from clientes.dt_nascimento) = :pMes");
    // The 3 is a position in the select list, now clientes.fantasia; a column inserted before it
    // would change the order.
    sql += QStringLiteral(" order by 3");
    return sql;
}

} // namespace cadAniversariantesRules
