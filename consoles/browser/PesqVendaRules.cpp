#include "consoles/browser/PesqVendaRules.h"

#include "platform/rtl/SysUtils.h"

#include <QHash>
#include <QRegularExpression>

#include <limits>

namespace PesqVendaRules {

namespace {

const QString kCacambas = QStringLiteral("CAÇAMBAS");
// The longest text a search binds; a longer one is cut, as the search box cuts it.
constexpr int kTextoMax = 200;

// The generic and the hotel and parking lists; the rental list differs at 11..15 only.
constexpr std::array<const char*, QtdeColunas> kGenerico = {"STATUS",
                                                            "TIPO_NOTA",
                                                            "BOLETO",
                                                            "NOTA_FISCAL",
                                                            "NF_EMISSOR",
                                                            "NOME_RAZAO",
                                                            "FANTASIA",
                                                            "DT_VENDA",
                                                            "FORMA_PAGAMENTO",
                                                            "STATUS_NOTA",
                                                            "ENTRADA_SAIDA",
                                                            "SERVICO",
                                                            "TOTAL_LIQUIDO",
                                                            "BO_ORCAMENTO",
                                                            "NR_ORCAMENTO",
                                                            "REFERENCIA",
                                                            "OBSERVACAO",
                                                            "COD_CLIENTE",
                                                            "COD_DEPARTAMENTO",
                                                            "NOTA_TOT_REC_PARCIAL",
                                                            "NOTA_DT_ENTRADA",
                                                            "COD_VENDAITEM",
                                                            "QTDE",
                                                            "DESCONTO",
                                                            "QTDE_PESSOAS",
                                                            "INICIO",
                                                            "LOGIN",
                                                            "LOGIN_1",
                                                            "NM_FUNCIONARIO",
                                                            "COD_PRODUTO",
                                                            "VENDAITEM_TIPO_RETIRADA",
                                                            "COD_FUNCIONARIO2",
                                                            "NM_FUNCIONARIO_1",
                                                            "FIM",
                                                            "VENDAITEM_DT_RETIRADA",
                                                            "VENDAITEM_DIASLOCACAO",
                                                            "VENDAITEM_LOCALENTREGA",
                                                            "VENDAITEM_CEP",
                                                            "VENDAITEM_FALARCOM",
                                                            "VENDAITEM_TELEFONE",
                                                            "VENDAITEM_TELEFONE2",
                                                            "VENDAITEM_OBSERVACAO",
                                                            "VL_VENDIDO",
                                                            "COMBINADA",
                                                            "VENDAITEM_CODCOMBINADA",
                                                            "VENDAITEM_REF_COMBINADA",
                                                            "VENDAITEM_REF_NOTAFISCAL",
                                                            "VENDAITEM_REF_COD_VENDAITEM",
                                                            "PROD_TAMANHO",
                                                            "VENDAITEM_RETIROU1",
                                                            "NFSE_CANCELADA",
                                                            "NFSE_TRANSMITIDA",
                                                            "VENDAITEM_TROCOU",
                                                            "HORA_PASSOUENTREGAR",
                                                            "HORA_PASSOURETIRAR",
                                                            "DT_ENTREGOU",
                                                            "TROCA",
                                                            "PROD_APTO",
                                                            "VL_COMBINADA",
                                                            "VL_DIARIAS",
                                                            "DIARIASCOBRADAS",
                                                            "EXTRA",
                                                            "CLI_COBRARDIARIA",
                                                            "NRSISTEMA",
                                                            "STATUS_LOCACAO",
                                                            "OS_TROCA",
                                                            "VENDAITEM_AVISOUENTREGOU",
                                                            "VENDAITEM_AVISOURETIROU",
                                                            "CELULAR_PREENCHIDO",
                                                            "COD_FUNCIONARIO",
                                                            "VENDAITEM_ANTESVAZIA",
                                                            "EXCLUIDO",
                                                            "PLACA",
                                                            "COD_UNIFICA",
                                                            "COD_UNIFICANDO",
                                                            "VENDAITEM_NR_CACAMBA",
                                                            "CPF_CNPJ",
                                                            "NOTA_FORMAPGTO",
                                                            "NOTA_GERAR_SPED",
                                                            "VENDAITEM_BAIRROENTREGA",
                                                            "OSRETIRADA",
                                                            "MENSALISTA",
                                                            "ENTREGUE",
                                                            "BO_LOCACAO",
                                                            "VENDA_EXTERNA",
                                                            "VENDA_APROVADO",
                                                            "USUARIO_INICIOU",
                                                            "CIDADE",
                                                            "USUARIO_DESFEZ",
                                                            "USUARIO_AUTORIZOU",
                                                            "NOTA_DTEXCLUSAO",
                                                            "NOTA_MOTIVOCANC",
                                                            "DT_LCTO",
                                                            "BAIRRO_CODIGO",
                                                            "BAIRRO_NOME",
                                                            "DEPOSITO_NOME",
                                                            "USUARIO_COMECOU",
                                                            "DT_RESERVA",
                                                            "LOGIN_RESERVA",
                                                            "TIPO",
                                                            "NOTA_MESA"};

std::array<const char*, QtdeColunas> Locacao()
{
    auto l = kGenerico;
    l[10] = "NR_ORCAMENTO";
    l[11] = "ENTRADA_SAIDA";
    l[12] = "SERVICO";
    l[13] = "TOTAL_LIQUIDO";
    l[14] = "BO_ORCAMENTO";
    return l;
}

std::array<const char*, QtdeColunas> Hotel()
{
    auto l = kGenerico;
    std::swap(l[50], l[51]);
    return l;
}

// The type of a column where a list leaves it out.
QString TipoNulo(const QString& nome)
{
    static const QHash<QString, QString> tipos = {
        {"COD_VENDAITEM", "integer"},
        {"QTDE", "double precision"},
        {"DESCONTO", "double precision"},
        {"QTDE_PESSOAS", "integer"},
        {"INICIO", "timestamp"},
        {"COD_PRODUTO", "integer"},
        {"COD_FUNCIONARIO2", "integer"},
        {"FIM", "timestamp"},
        {"VENDAITEM_DT_RETIRADA", "timestamp"},
        {"VL_VENDIDO", "double precision"},
        {"VENDAITEM_CODCOMBINADA", "integer"},
        {"VENDAITEM_REF_COMBINADA", "integer"},
        {"VENDAITEM_REF_NOTAFISCAL", "integer"},
        {"VENDAITEM_REF_COD_VENDAITEM", "integer"},
        {"HORA_PASSOUENTREGAR", "timestamp"},
        {"HORA_PASSOURETIRAR", "timestamp"},
        {"DT_ENTREGOU", "timestamp"},
        {"PROD_APTO", "integer"},
        {"VL_COMBINADA", "double precision"},
        {"VL_DIARIAS", "double precision"},
        {"DIARIASCOBRADAS", "integer"},
        {"VENDAITEM_NR_CACAMBA", "integer"},
        {"NOTA_DTEXCLUSAO", "timestamp"},
        {"DT_RESERVA", "timestamp"},
    };
    return tipos.value(nome, QStringLiteral("varchar(100)"));
}

// Columns every list takes from the document and its customer.
QHash<QString, QString> Documento(const TOpcoes& o)
{
    QHash<QString, QString> c;
    c["STATUS"] = "venda.status";
    c["TIPO_NOTA"] = "venda.tipo_nota";
    c["BOLETO"] = "venda.boleto";
    c["NOTA_FISCAL"] = "cast(coalesce(venda.nf_entrada, venda.nf, venda.nr_orcamento) as varchar(50))";
    c["NF_EMISSOR"] = o.SoNFe ? "coalesce(venda.nf_emissor, venda.nf)" : "venda.nf_emissor";
    c["NOME_RAZAO"] = "case when venda.cod_cliente=:pConsumidor and coalesce(venda.nota_identificacao,'')<>'' "
                      "then venda.nota_identificacao else clientes.nome_razao end";
    c["FANTASIA"] = "clientes.fantasia";
    c["DT_VENDA"] = "venda.dt_venda";
    c["FORMA_PAGAMENTO"] = "venda.nota_formapgto";
    c["STATUS_NOTA"] = "venda.status_nota";
    c["ENTRADA_SAIDA"] = "venda.entrada_saida";
    c["TOTAL_LIQUIDO"] = o.OcultarValores ? "cast(0 as double precision)" : "venda.total_liquido";
    c["BO_ORCAMENTO"] = "venda.bo_orcamento";
    c["NR_ORCAMENTO"] = "coalesce(venda.nota_mesa, venda.nr_orcamento)";
    c["REFERENCIA"] = "venda.nota_fiscal";
    c["OBSERVACAO"] = "cast(substring(venda.observacao from 1 for 100) as varchar(100))";
    c["COD_CLIENTE"] = "venda.cod_cliente";
    c["COD_DEPARTAMENTO"] = "venda.cod_departamento";
    c["NOTA_TOT_REC_PARCIAL"] = "venda.nota_tot_rec_parcial";
    c["NOTA_DT_ENTRADA"] = "case when venda.bo_orcamento='S' or venda.entrada_saida='ENTRADA' "
                           "then venda.nota_dt_entrada else venda.validade_orc end";
    c["LOGIN"] = "u_criou.login";
    c["LOGIN_1"] = "u_encerrou.login";
    c["NM_FUNCIONARIO"] = "funcionario.nm_funcionario";
    c["NFSE_CANCELADA"] = "venda.nfse_cancelada";
    c["NFSE_TRANSMITIDA"] = "venda.nfse_transmitida";
    c["EXTRA"] = "cast(0 as integer)";
    c["NRSISTEMA"] = "cast(0 as varchar(20))";
    c["STATUS_LOCACAO"] = "cast('' as varchar(100))";
    c["OS_TROCA"] = "cast(0 as integer)";
    c["VENDAITEM_AVISOUENTREGOU"] = "cast('' as varchar(1))";
    c["VENDAITEM_AVISOURETIROU"] = "cast('' as varchar(1))";
    c["CELULAR_PREENCHIDO"] = "venda.celular_preenchido";
    c["COD_FUNCIONARIO"] = "funcionario.cod_funcionario";
    c["EXCLUIDO"] = "venda.excluido";
    c["PLACA"] = "venda.placa";
    c["COD_UNIFICA"] = "venda.cod_unifica";
    c["COD_UNIFICANDO"] = "venda.cod_unificando";
    c["CPF_CNPJ"] = "clientes.cpf_cnpj";
    c["NOTA_FORMAPGTO"] = "venda.nota_formapgto";
    c["NOTA_GERAR_SPED"] = "venda.nota_gerar_sped";
    c["ENTREGUE"] = "venda.entregue";
    c["BO_LOCACAO"] = "venda.bo_locacao";
    c["VENDA_EXTERNA"] = "venda.venda_externa";
    c["VENDA_APROVADO"] = "venda.venda_aprovado";
    c["USUARIO_INICIOU"] = "venda.usuario_codigo";
    c["CIDADE"] = "municipios.nome_municipio||'/'||estados.uf";
    c["NOTA_MOTIVOCANC"] = "venda.nota_motivocanc";
    c["DT_LCTO"] = "venda.dt_lcto";
    c["BAIRRO_CODIGO"] = "cad_bairro.bairro_codigo";
    c["BAIRRO_NOME"] = "cad_bairro.bairro_nome";
    c["TIPO"] = "cast(case venda.venda_entregar when 'S' then 'ENTREGA' when 'B' then 'BALCÃO' when 'I' then 'IFOOD' "
                "when 'N' then 'MESA' else 'BALCÃO' end as varchar(10))";
    c["NOTA_MESA"] = "venda.nota_mesa";
    return c;
}

// The item, logistics and cancellation columns of the rental, hotel and parking lists.
void Itens(QHash<QString, QString>& c)
{
    for (const char* name : {"COD_VENDAITEM",
                             "QTDE",
                             "DESCONTO",
                             "QTDE_PESSOAS",
                             "INICIO",
                             "COD_PRODUTO",
                             "VENDAITEM_TIPO_RETIRADA",
                             "COD_FUNCIONARIO2",
                             "FIM",
                             "VENDAITEM_DT_RETIRADA",
                             "VENDAITEM_LOCALENTREGA",
                             "VENDAITEM_CEP",
                             "VENDAITEM_FALARCOM",
                             "VENDAITEM_TELEFONE",
                             "VENDAITEM_TELEFONE2",
                             "VENDAITEM_OBSERVACAO",
                             "VL_VENDIDO",
                             "VENDAITEM_CODCOMBINADA",
                             "VENDAITEM_REF_COMBINADA",
                             "VENDAITEM_REF_NOTAFISCAL",
                             "VENDAITEM_REF_COD_VENDAITEM",
                             "VENDAITEM_RETIROU1",
                             "VENDAITEM_TROCOU",
                             "HORA_PASSOUENTREGAR",
                             "HORA_PASSOURETIRAR",
                             "TROCA",
                             "DIARIASCOBRADAS",
                             "VENDAITEM_AVISOUENTREGOU",
                             "VENDAITEM_AVISOURETIROU",
                             "VENDAITEM_ANTESVAZIA",
                             "VENDAITEM_NR_CACAMBA",
                             "VENDAITEM_BAIRROENTREGA",
                             "MENSALISTA"})
        c[name] = QStringLiteral("vendaitem.") + QString::fromLatin1(name).toLower();
    c["NM_FUNCIONARIO_1"] = "funcionario2.nm_funcionario";
    c["VENDAITEM_DIASLOCACAO"] =
        "case when produtos.prod_apto>0 or vendaitem.cod_produto is null "
        "then cast(vendaitem.vendaitem_diaslocacao as varchar(30)) "
        "else cast(coalesce(vendaitem.qtde,0)-coalesce(vendaitem.vendaitem_totalentregue,0) as varchar(20))"
        "||' '||coalesce(vendaitem.unidade,'') end";
    c["COMBINADA"] = "vendaitem.vendaitem_combinada";
    c["DT_ENTREGOU"] = "vendaitem.hora_entregou";
    c["OS_TROCA"] = "vendaitem.os_troca";
    c["STATUS_LOCACAO"] = "vendaitem.status_locacao";
    c["OSRETIRADA"] =
        "cast(vendaitem.vendaitem_osretirada as varchar(20))||coalesce(vendaitem.vendaitem_letraretirada,'')";
    c["USUARIO_DESFEZ"] = "case when venda.excluido='S' then u_cancelou.login else u_cancelou_item.login end";
    c["USUARIO_AUTORIZOU"] = "u_autorizou.login";
    c["NOTA_DTEXCLUSAO"] = "coalesce(venda.nota_dtexclusao, vendaitem.usuario_cancelou_hora)";
    c["DEPOSITO_NOME"] = "cad_deposito.deposito_nome";
    c["USUARIO_COMECOU"] = "vendaitem.usuario_iniciou";
    c["CLI_COBRARDIARIA"] = "clientes.cli_cobrardiaria";
}

QHash<QString, QString> Expressoes(TModo modo, const TOpcoes& o)
{
    QHash<QString, QString> c = Documento(o);
    if (modo == TModo::Generico) {
        c["VENDAITEM_LOCALENTREGA"] =
            "coalesce(cad_bairro.bairro_nome,'')||' - '||coalesce(clientes.endereco_residencial,'')"
            "||','||coalesce(clientes.nr_residencial,'')";
        return c;
    }
    Itens(c);
    if (modo == TModo::Locacao) {
        c["NOTA_FISCAL"] =
            "cast(cast(vendaitem.vendaitem_os as varchar(20))||coalesce(vendaitem.vendaitem_letra,'') as varchar(50))";
        c["NF_EMISSOR"] = "coalesce(venda.nf_emissor, venda.nf)";
        c["DT_VENDA"] = "vendaitem.inicio";
        c["SERVICO"] =
            "case when coalesce(vendaitem.servico,'') in ('','INFORMAR Nº') then 'INFORMAR Nº' "
            "when produtos.prod_apto>0 then 'CAÇAMBA '||produtos.prod_apto "
            "else cast(cast(vendaitem.qtde as numeric(18,3)) as varchar(30))||' '||coalesce(vendaitem.unidade,'')"
            "||' - '||vendaitem.servico end";
        c["NOTA_DT_ENTRADA"] =
            "case when vendaitem.fim is null then vendaitem.vendaitem_dt_retirar else vendaitem.fim end";
        c["NM_FUNCIONARIO"] = "funcionario.nm_funcionario";
        c["PROD_TAMANHO"] =
            "vendaitem.vendaitem_tamanho||case when vendaitem.vendaitem_vazia='S' then ' (VAZIA)' else '' end";
        c["PROD_APTO"] = "produtos.prod_apto";
        c["VL_COMBINADA"] = "vendaitem.vendaitem_vlanterior";
        c["VL_DIARIAS"] = "vendaitem.vl_vendido-coalesce(vendaitem.vendaitem_vlanterior,0)";
        c["EXTRA"] = "case when produtos.prod_apto is null then null when vendaitem.diariascobradas is not null "
                     "then vendaitem.diariascobradas else maxvalue(0, coalesce(vendaitem.qtde,0)-"
                     "coalesce(vendaitem.vendaitem_diaslocacao,0)) end";
        c["NRSISTEMA"] = "cast(coalesce(venda.nf, venda.nr_orcamento) as varchar(20))";
        c["NR_ORCAMENTO"] = "venda.nr_orcamento";
        return c;
    }
    c["DT_VENDA"] = "case when venda.bo_orcamento='S' then venda.nota_dt_entrada else venda.dt_venda end";
    c["NOTA_DT_ENTRADA"] = "case when venda.bo_orcamento='S' then venda.dt_venda else venda.nota_dt_entrada end";
    c["SERVICO"] = "vendaitem.servico";
    c["NR_ORCAMENTO"] = "venda.nr_orcamento";
    c["PROD_TAMANHO"] = "cast('' as varchar(10))";
    c["DT_RESERVA"] = "venda.dt_reserva";
    c["LOGIN_RESERVA"] = "u_reserva.login";
    if (modo == TModo::Hotel) {
        c["PROD_APTO"] = "produtos.prod_apto";
        c["VL_COMBINADA"] = "vendaitem.vendaitem_vlanterior";
    } else {
        c["PROD_APTO"] = "vendaitem.nr_vaga";
        c["VL_COMBINADA"] = "vendaitem.vl_unit";
    }
    return c;
}

void Lista(TPesquisa& p, TModo modo, const TOpcoes& o)
{
    const auto c = Expressoes(modo, o);
    const auto& nomes = NomesColunas(modo);
    const bool distinto = modo == TModo::Generico && o.ItensVendidos;
    p.Linhas << (distinto ? QStringLiteral("select distinct ") : QStringLiteral("select "));
    for (int i = 0; i < QtdeColunas; ++i) {
        const QString nome = QString::fromLatin1(nomes[size_t(i)]);
        const QString expr = c.value(nome, QStringLiteral("cast(null as %1)").arg(TipoNulo(nome)));
        p.Linhas << QStringLiteral("  %1 as %2%3").arg(expr, nome, i + 1 < QtdeColunas ? "," : "");
    }
}

void Juncoes(TPesquisa& p, TModo modo, const TOpcoes& o)
{
    // The customer first: an inner join after the outer ones would let the optimiser lead with
    // it and sort the whole result instead of reading the date index from its end.
    p.Linhas << "from venda"
             << "join clientes on clientes.cod_cliente=venda.cod_cliente"
             << "left join usuarios u_criou on u_criou.codigo=venda.usuario_codigo"
             << "left join usuarios u_encerrou on u_encerrou.codigo=venda.usuario_encerrou"
             << "left join usuarios u_autorizou on u_autorizou.codigo=venda.usuario_autorizou";
    const QStringList depoisDoItem = {
        "left join cad_deposito on cad_deposito.deposito_codigo=vendaitem.deposito_codigo",
        "left join funcionario funcionario2 on funcionario2.cod_funcionario=vendaitem.cod_funcionario2",
        "left join usuarios u_cancelou on u_cancelou.codigo=venda.usuario_cancelou",
        "left join usuarios u_cancelou_item on u_cancelou_item.codigo=vendaitem.usuario_cancelou"};
    const QString itemAberto =
        "left join vendaitem on ((venda.nota_fiscal=vendaitem.nota_fiscal)or(vendaitem.nota_fiscal is null))";
    switch (modo) {
    case TModo::Locacao:
        p.Linhas << "left join vendaitem on vendaitem.nota_fiscal=venda.nota_fiscal" << depoisDoItem
                 << "left join cad_entregaparc on cad_entregaparc.nota_fiscal=vendaitem.nota_fiscal "
                    "and cad_entregaparc.cod_vendaitem=vendaitem.cod_vendaitem";
        break;
    case TModo::Hotel:
        // The stay's open apartment item of the lowest line; a checked-out stay, whose items are
        // all closed, by its last apartment item, so that it is still found.
        p.Linhas << "join vendaitem on vendaitem.nota_fiscal=venda.nota_fiscal and vendaitem.cod_vendaitem="
                    "coalesce((select min(apto.cod_vendaitem) from vendaitem apto join produtos prod_apto "
                    "on prod_apto.cod_produto=apto.cod_produto where apto.nota_fiscal=venda.nota_fiscal "
                    "and apto.fim is null and prod_apto.prod_apto>0), "
                    "(select max(apto.cod_vendaitem) from vendaitem apto join produtos prod_apto "
                    "on prod_apto.cod_produto=apto.cod_produto where apto.nota_fiscal=venda.nota_fiscal "
                    "and prod_apto.prod_apto>0))"
                 << "left join usuarios u_reserva on u_reserva.codigo=venda.usuario_reserva" << depoisDoItem;
        break;
    case TModo::Estacionamento:
        p.Linhas << itemAberto << "left join usuarios u_reserva on u_reserva.codigo=venda.usuario_reserva"
                 << depoisDoItem;
        break;
    case TModo::Generico:
        if (o.ItensVendidos) p.Linhas << itemAberto;
        break;
    }
    const bool itens = modo != TModo::Generico;
    p.Linhas << "left join municipios on municipios.cod_ibge=clientes.cod_ibge"
             << "left join estados on estados.cod_estado=municipios.cod_estado"
             << (itens ? "left join cad_bairro on cad_bairro.bairro_codigo=vendaitem.bairro_codigo"
                       : "left join cad_bairro on cad_bairro.bairro_codigo=clientes.bairro_codigo")
             << (modo == TModo::Locacao
                     ? "left join funcionario on funcionario.cod_funcionario=vendaitem.cod_funcionario"
                     : "left join funcionario on funcionario.cod_funcionario=venda.cod_funcionario");
    if (itens) p.Linhas << "left join produtos on produtos.cod_produto=vendaitem.cod_produto";
}

std::optional<qint32> Inteiro(const QString& digits)
{
    bool ok = false;
    const qlonglong v = digits.toLongLong(&ok);
    if (!ok || v > std::numeric_limits<qint32>::max()) return std::nullopt;
    return qint32(v);
}

QString Digitos(const QString& s)
{
    QString d;
    for (QChar ch : s)
        if (ch.isDigit() && ch.unicode() < 128) d += ch;
    return d;
}

QDate Data(const QString& text)
{
    const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) throw rtl::EConvertError(QStringLiteral("'%1' is not a valid date").arg(text.trimmed()));
    return d;
}

void Bind(TPesquisa& p, const QString& name, const QVariant& value)
{
    for (const auto& [n, v] : p.Parametros)
        if (n == name) return;
    p.Parametros.emplace_back(name, value);
}

void Status(TPesquisa& p, TModo modo, const TOpcoes& o)
{
    const bool nenhum = std::none_of(o.Status.begin(), o.Status.end(), [](bool b) { return b; });
    const bool todos = std::all_of(o.Status.begin(), o.Status.end(), [](bool b) { return b; });
    const bool locacao = modo == TModo::Locacao;
    if (nenhum) p.Linhas << "and ((venda.status_nota='NÃO TRAZER')";
    if (locacao && o.TrocasErradas) {
        if (nenhum) p.Linhas << ")";
        p.Linhas << "and venda.bo_orcamento='S' and vendaitem_trocou='S' and vendaitem.cod_funcionario2 is null "
                    "and vendaitem.fim is null";
        return;
    }
    if (todos) {
        p.Linhas << "And ("
                 << " venda.status_nota<>'ORÇAMENTO PDV')";
        return;
    }
    const QStringList termos = {
        locacao ? " (((venda.status_nota='VENDA') and (venda.venda_externa is null) and "
                  "(vendaitem.vendaitem_dt_retirada is not null)) or ((vendaitem.hora_entregou is not null) and "
                  "(produtos.prod_apto is null)))"
                : " ((venda.venda_externa is null) and (venda.status_nota='VENDA'))",
        locacao ? (o.CodigoAbrir > 0 ? " ((venda.venda_externa is null))"
                                     : " ((venda.venda_externa is null) and (venda.bo_orcamento='S'))")
                : " ((venda.status_nota='ORÇAMENTO') and (venda.venda_externa is null))",
        " ((venda.status_nota='VENDA') and (venda.venda_externa='S'))",
        " ((venda.status_nota='ORÇAMENTO') and (venda.venda_externa='S'))",
        " (venda.status_nota='PDV')",
        " (venda.status_nota='EMITIDA')",
        " (venda.status_nota='PENDENTE')"};
    bool primeiro = true;
    for (int i = 0; i < 7; ++i) {
        if (!o.Status[size_t(i)]) continue;
        p.Linhas << (primeiro ? QStringLiteral("And (") : QStringLiteral("Or")) << termos[i];
        primeiro = false;
    }
    if (locacao && !nenhum) {
        const bool semTipo = o.TipoLocacao != TTipoLocacao::Todas && o.TipoLocacao != TTipoLocacao::Troca;
        if (o.Status[1] && semTipo) p.Linhas << "and (vendaitem_trocou is null)";
        if (!o.Status[0]) p.Linhas << "and (vendaitem_trocou is null)";
    }
    p.Linhas << ")";
}

void Texto(TPesquisa& p, TModo modo, const TOpcoes& o)
{
    const QString t = o.Texto.trimmed();
    if (t.isEmpty()) return;
    // Typed once, so that the first column it meets does not narrow it.
    Bind(p, "pTexto", t.left(kTextoMax));
    const QString like = QStringLiteral("'%'||cast(:pTexto as varchar(200))||'%'");
    const auto collated = [&](const QString& column) {
        return QStringLiteral("(udf_CollateBr(%1) like udf_CollateBr(%2))").arg(column, like);
    };
    p.Linhas << "and ((" + collated("clientes.fantasia").mid(1) << "or " + collated("clientes.nome_razao")
             << "or " + collated("clientes.endereco_residencial") << "or " + collated("clientes.bairro_residencial")
             << "or " + collated("cad_bairro.bairro_nome") << "or (clientes.telefone_residencial like " + like + ")"
             << "or (clientes.celular like " + like + ")";
    if (o.ItensVendidos || modo != TModo::Generico) {
        // The item's text is there whenever the items are joined.
        if (o.ItensVendidos) p.Linhas << "or " + collated("vendaitem.servico");
    }
    p.Linhas << "or " + collated("venda.nota_identificacao");
    const QString d = Digitos(t);
    if (modo == TModo::Locacao && !d.isEmpty()) {
        if (const auto n = Inteiro(d)) {
            Bind(p, "pOs", *n);
            p.Linhas << "or ((vendaitem.vendaitem_os=:pOs)"
                     << "or (vendaitem.vendaitem_osretirada=:pOs)"
                     << "or (cad_entregaparc.os=:pOs))";
        }
    }
    p.Linhas << "or (venda.observacao like " + like + ")";
    if (o.Ramo == QLatin1String("OFICINA MECÂNICA"))
        p.Linhas << "or (venda.placa like " + like + ")"
                 << "or (venda.veiculo like " + like + ")";
    if (modo != TModo::Generico && o.Texto.startsWith(QStringLiteral("CAÇAMBA")) && !d.isEmpty()) {
        if (const auto n = Inteiro(d)) {
            Bind(p, "pCacamba", *n);
            p.Linhas << "or (produtos.prod_apto=:pCacamba)";
        }
    }
    if (modo != TModo::Locacao && !t.isEmpty() && d == t) {
        Bind(p, "pChave", t.left(kTextoMax));
        p.Linhas << "or (venda.nota_chave_nfe=cast(:pChave as varchar(200)))";
        const auto numero = Inteiro(t.left(19));
        if (numero) {
            Bind(p, "pNumero", *numero);
            p.Linhas << "or (venda.nf=:pNumero)";
        }
        if (const auto cliente = Inteiro(t.left(13))) {
            Bind(p, "pCliente", *cliente);
            p.Linhas << "or (clientes.cod_cliente=:pCliente)";
        }
        Bind(p, "pCpf", t.left(30));
        p.Linhas << "or (clientes.cpf_cnpj like '%'||cast(:pCpf as varchar(30))||'%')";
        if (numero)
            p.Linhas << "or (venda.nf_entrada=:pNumero)"
                     << "or (venda.nr_orcamento=:pNumero)"
                     << "or (venda.nota_mesa=:pNumero)"
                     << "or (venda.nf_emissor=:pNumero)";
    }
    p.Linhas << ")";
}

// The rental state boxes: each unchecked logistics state leaves its rows out.
void Estados(TPesquisa& p, const TOpcoes& o)
{
    const auto& e = o.EstadosLocacao;
    const bool algum =
        e[AguardInfMot] || e[ComMotorista] || e[DentroDoPrazo] || e[LocacaoVencida] || e[AgInfMotRetirar];
    if (algum) {
        if (!e[AguardInfMot])
            p.Linhas << "and not ((venda.bo_orcamento<>'S') or (coalesce(vendaitem_dt_retirada,'')<>''))"
                     << "and not ((coalesce(funcionario.cod_funcionario,'')='') and "
                        "(coalesce(vendaitem.hora_entregou,'')=''))";
        if (!e[ComMotorista])
            p.Linhas << "and not ("
                     << "(((vendaitem.VENDAITEM_TIPO_RETIRADA='ENT') and (vendaitem.hora_entregou is null) AND "
                        "vendaitem.cod_funcionario is not null)or(venda.bo_orcamento='N')or"
                     << "((((vendaitem.VENDAITEM_TIPO_RETIRADA='RET')AND(vendaitem.COD_FUNCIONARIO2 is not null))"
                     << "OR((vendaitem.VENDAITEM_TIPO_RETIRADA='TRC')and(vendaitem.hora_entregou is null)"
                     << "AND((vendaitem.COD_FUNCIONARIO2 is not null)or(vendaitem.COD_FUNCIONARIO is not null)))))))";
        if (!e[DentroDoPrazo]) {
            Bind(p, "pData5", o.Agora);
            p.Linhas << "and not ((VENDAITEM_DT_RETIRADA IS NULL)AND"
                     << "(VENDAITEM.COD_FUNCIONARIO IS NOT NULL)AND"
                     << "(cast(VENDAITEM.vendaitem_dt_retirar as "
                        "timestamp)>=:pData5)AND((VENDAITEM.VENDAITEM_NR_CACAMBA IS NOT NULL)"
                     << "OR((VENDAITEM.VENDAITEM_NR_CACAMBA IS NULL)AND(vendaitem.VENDAITEM_TIPO_RETIRADA='TRC')AND"
                        "(vendaitem.cod_funcionario2 is not null)))and"
                     << "(vendaitem.VENDAITEM_TIPO_RETIRADA<>'RET'))";
        }
        if (!e[LocacaoVencida]) {
            Bind(p, "pData6", o.Agora);
            p.Linhas << "and not (((VENDAITEM_DT_RETIRADA IS NULL))AND"
                     << "(VENDAITEM.COD_FUNCIONARIO IS NOT NULL)AND"
                     << "(cast(VENDAITEM.vendaitem_dt_retirar as timestamp)<:pData6)AND"
                     << "(VENDAITEM.VENDAITEM_NR_CACAMBA IS NOT NULL)"
                     << "AND (VENDAITEM.VENDAITEM_TIPO_RETIRADA<>'RET'))";
        }
        if (!e[SemProdutos])
            p.Linhas << "and ((coalesce(produtos.prod_apto,'')='')and not(coalesce(vendaitem.cod_produto,'')=''))";
        if (!e[AgInfMotRetirar])
            p.Linhas << "and not ((VENDAITEM.VENDAITEM_TIPO_RETIRADA='RET')AND"
                     << "(VENDAITEM.COD_FUNCIONARIO2 IS NULL))";
    }
    if (!algum && !e[ComProdutos]) p.Linhas << "and (venda.nota_fiscal=-999)";
    if (!e[ComProdutos])
        p.Linhas << "and"
                 << "((coalesce(produtos.prod_apto,'')<>'')"
                 << "or(vendaitem.servico=''))";
    else if (!algum)
        p.Linhas << "and"
                 << "((coalesce(produtos.prod_apto,'')='')"
                 << "and(vendaitem.servico<>'')and produtos.cod_produto>0)";
}

void Locacao(TPesquisa& p, const TOpcoes& o)
{
    switch (o.TipoLocacao) {
    case TTipoLocacao::Troca:
        p.Linhas << "and ((vendaitem.vendaitem_tipo_retirada='TRC')or(vendaitem.vendaitem_trocou='S'))";
        break;
    case TTipoLocacao::Retirada: p.Linhas << "and vendaitem.vendaitem_tipo_retirada='RET'"; break;
    case TTipoLocacao::Entrega: p.Linhas << "and vendaitem.vendaitem_tipo_retirada='ENT'"; break;
    case TTipoLocacao::EntregaTroca:
        p.Linhas << "and ((vendaitem.vendaitem_tipo_retirada='ENT')or((vendaitem.vendaitem_tipo_retirada='TRC')"
                    "or(vendaitem.vendaitem_trocou='S')))";
        break;
    case TTipoLocacao::Todas: break;
    }
    if (o.Tamanho.trimmed() != QLatin1String("TODOS") && !o.Tamanho.trimmed().isEmpty()) {
        Bind(p, "pTamanho", o.Tamanho.trimmed().left(kTextoMax));
        p.Linhas << "and case when vendaitem.VENDAITEM_NR_CACAMBA is null then vendaitem.vendaitem_tamanho "
                    "else produtos.prod_tamanho end =cast(:pTamanho as varchar(200))";
    }
    Estados(p, o);
    const TCondicaoExtra& x = o.CondicaoExtra;
    if (x.Tipo != TCondicaoExtra::TTipo::Nenhuma) {
        Bind(p, "pExtraNota", x.Nota);
        Bind(p, "pExtraItem", x.Item);
        Bind(p, "pExtraCodigo", x.Codigo);
        // Bracketed whole, so that the other rows still pass the filters above.
        p.Linhas << "and (((vendaitem.nota_fiscal=:pExtraNota)and(vendaitem.cod_vendaitem=:pExtraItem))"
                 << (x.Tipo == TCondicaoExtra::TTipo::PorCodigo
                         ? "or (vendaitem.vendaitem_ref_combinada=:pExtraCodigo))"
                         : "or (vendaitem.vendaitem_codcombinada=:pExtraCodigo))");
    }
}

void Periodo(TPesquisa& p, TModo modo, const TOpcoes& o)
{
    const QString t = o.Periodo.trimmed();
    if (t.count(QLatin1Char('/')) < 2) return;
    const QDate inicio = Data(t.left(10));
    const int a = t.indexOf(QStringLiteral(" A "));
    const QDate fim = (a >= 0 ? Data(t.mid(a + 3, 10)) : Data(t.left(10))).addDays(1);
    Bind(p, "pData", inicio.startOfDay());
    Bind(p, "pData2", fim.startOfDay());
    if (modo != TModo::Locacao) {
        p.Linhas << "and ((venda.dt_venda>=:pData)and(venda.dt_venda<:pData2))";
        return;
    }
    switch (o.FiltrarPor) {
    case TDataLocacao::Entrega:
        p.Linhas << "and ((vendaitem.inicio>=:pData)and(vendaitem.inicio<:pData2))and(vendaitem.inicio is not null)";
        break;
    case TDataLocacao::Retirada:
        p.Linhas << "and ((vendaitem.vendaitem_dt_retirada>=:pData)and(vendaitem.vendaitem_dt_retirada<:pData2)"
                    "and(vendaitem.fim is not null))";
        break;
    case TDataLocacao::Troca:
        p.Linhas << "and ((vendaitem.inicio>=:pData)and(vendaitem.inicio<:pData2)and(vendaitem.vendaitem_nr_cacamba is "
                    "not null))"
                 << "and (vendaitem.vendaitem_ref_combinada is not null)";
        break;
    case TDataLocacao::PassouEntrega:
        p.Linhas << "and ((vendaitem.HORA_PASSOUENTREGAR>=:pData)and(vendaitem.HORA_PASSOUENTREGAR<:pData2))"
                    "and(vendaitem.HORA_PASSOUENTREGAR is not null)";
        break;
    case TDataLocacao::PassouRetirar:
        p.Linhas << "and ((vendaitem.HORA_PASSOURETIRAR>=:pData)and(vendaitem.HORA_PASSOURETIRAR<:pData2))"
                    "and(vendaitem.HORA_PASSOURETIRAR is not null)";
        break;
    case TDataLocacao::Todos:
        p.Linhas << "and (((vendaitem.inicio>=:pData)and(vendaitem.inicio<:pData2))"
                 << "or ((vendaitem.vendaitem_dt_retirar>=:pData)and(vendaitem.vendaitem_dt_retirar<:pData2)"
                    "and(vendaitem.fim is null))"
                 << "or ((vendaitem.fim>=:pData)and(vendaitem.fim<:pData2)and(vendaitem.fim is not null)))";
        break;
    }
}

void Escopo(TPesquisa& p, const TOpcoes& o)
{
    if (o.SomenteHoje && o.EstacaoPdv) {
        Bind(p, "pHoje1", o.Hoje.startOfDay());
        Bind(p, "pHoje2", o.Hoje.addDays(1).startOfDay());
        p.Linhas << "and ((venda.dt_venda>=:pHoje1)and(venda.dt_venda<:pHoje2))";
        p.SomenteHojeUsado = true;
        return;
    }
    const TArvoreMeses& a = o.Arvore;
    if (!o.Preparar || !a.Visivel || !a.TemNos) return;
    if (a.NoSelecionado) {
        const QString no = a.TextoNo.trimmed();
        if (no.isEmpty() || no == QLatin1String("TODOS") || !a.TodosOsDias) return;
        static const QRegularExpression ano(QStringLiteral("^\\d{4}$"));
        static const QRegularExpression mes(QStringLiteral("^(\\d{2})/(\\d{4})$"));
        if (ano.match(no).hasMatch()) {
            const QDate d(no.toInt(), 1, 1);
            Bind(p, "pDt1", d.startOfDay());
            Bind(p, "pDt2", d.addYears(1).startOfDay());
            p.Linhas << "and venda.dt_venda>=:pDt1 and venda.dt_venda<:pDt2";
        } else if (const auto m = mes.match(no); m.hasMatch()) {
            const QDate d(m.captured(2).toInt(), m.captured(1).toInt(), 1);
            if (!d.isValid()) return;
            Bind(p, "pDataIni1", d.startOfDay());
            Bind(p, "pDataIni2", d.addMonths(1).startOfDay());
            p.Linhas << "and venda.dt_venda>=:pDataIni1"
                     << "and venda.dt_venda<:pDataIni2";
        }
        return;
    }
    // The current month; its own names, apart from the period's.
    const QDate d(o.Hoje.year(), o.Hoje.month(), 1);
    Bind(p, "pMes1", d.startOfDay());
    Bind(p, "pMes2", d.addMonths(1).startOfDay());
    p.Linhas << "and venda.dt_venda>=:pMes1 and venda.dt_venda<:pMes2";
}

void Geral(TPesquisa& p, TModo modo, const TOpcoes& o)
{
    const bool itens = modo != TModo::Generico || o.ItensVendidos;
    // 1. Direction.
    if (o.ModoCompra) {
        p.Linhas << "WHERE venda.entrada_saida='ENTRADA'";
    } else {
        p.Linhas << "WHERE ((venda.entrada_saida='SAÍDA')or (venda.devolucao='S'))";
    }
    // 2..4. Station, customer, user.
    if (o.MesaPorCaixa > 0) {
        Bind(p, "pEcf", o.EcfCodigo);
        p.Linhas << "and venda.ecf_codigo=:pEcf";
    }
    if (o.CodigoAbrir > 0 && o.CodigoEhCliente) {
        Bind(p, "pCodigoCliente", o.CodigoAbrir);
        p.Linhas << "and venda.cod_cliente=:pCodigoCliente";
    }
    if (!o.VeTodasVendas) {
        Bind(p, "pUsuario", o.Usuario);
        p.Linhas << "and venda.usuario_codigo=:pUsuario";
    }
    // 5, 6. Status boxes.
    Status(p, modo, o);
    // 7. Search text.
    Texto(p, modo, o);
    // 8. The extra box.
    if (o.ExtraMarcada) {
        if (o.AprovarAPrazo) p.Linhas << "and coalesce(venda.venda_aprovado,'N')='N'";
        else if (o.Extra == TCaixaExtra::Celulares) p.Linhas << "and (venda.celular_preenchido='S')";
        else if (o.Extra == TCaixaExtra::FaturaLocacao) p.Linhas << "and (venda.bo_locacao='S')";
    }
    // 9. Rental filters.
    if (modo == TModo::Locacao) Locacao(p, o);
    // 10. Period.
    Periodo(p, modo, o);
    // 11. Cancelled documents.
    if (modo == TModo::Locacao)
        p.Linhas << (o.Excluidas ? "and (venda.excluido='S')" : "and (coalesce(venda.excluido,'')='')");
    else if (modo != TModo::Generico || !o.Excluidas) p.Linhas << "and (coalesce(venda.excluido,'')='')";
    if (o.VaiSped) p.Linhas << "and (venda.nota_gerar_sped='S')";
    if (!o.NaoExcluidas) p.Linhas << "and (venda.excluido='S')";
    // 12. Day scope and month tree.
    Escopo(p, o);
    // 13.
    if (std::none_of(o.Status.begin(), o.Status.end(), [](bool b) { return b; }))
        p.Linhas << "and venda.status_nota='NÃO TRAZER'";
    // 14. Container rentals: fiscal notes apart from the rental documents.
    if (o.RamoEmpresa == kCacambas && !o.ModoCompra) {
        if (o.SoNFe) {
            p.Linhas << "and venda.nota_sonfe is not null";
        } else {
            p.Linhas << "and coalesce(venda.nota_sonfe,'')=''";
            if (itens) p.Linhas << "and not coalesce(VENDAITEM.VENDAITEM_TIPO_RETIRADA,'')=''";
        }
    }
    // 15. Payment.
    if (!o.FormaPagamento.trimmed().isEmpty()) {
        Bind(p, "pForma", o.FormaPagamento.left(kTextoMax));
        p.Linhas << "and venda.nota_formapgto like '%'||cast(:pForma as varchar(200))||'%'";
    }
    // 16.
    p.Linhas << "ORDER BY " + OrdemDe(o.Ordem);
}

} // namespace

TModo ModoDe(const QString& ramo)
{
    if (ramo == kCacambas) return TModo::Locacao;
    if (ramo == QLatin1String("HOTEL")) return TModo::Hotel;
    if (ramo == QLatin1String("ESTACIONAMENTO")) return TModo::Estacionamento;
    return TModo::Generico;
}

const std::array<const char*, QtdeColunas>& NomesColunas(TModo modo)
{
    static const auto locacao = Locacao();
    static const auto hotel = Hotel();
    switch (modo) {
    case TModo::Locacao: return locacao;
    case TModo::Hotel:
    case TModo::Estacionamento: return hotel;
    case TModo::Generico: break;
    }
    return kGenerico;
}

int PosicaoColuna(TModo modo, const QString& nome)
{
    const auto& nomes = NomesColunas(modo);
    for (int i = 0; i < QtdeColunas; ++i)
        if (nome.compare(QLatin1String(nomes[size_t(i)]), Qt::CaseInsensitive) == 0) return i + 1;
    return 0;
}

QString OrdemDe(const QString& ordem)
{
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{1,3})(\\s+DESC)?\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto m = form.match(ordem);
    if (!m.hasMatch()) return QStringLiteral("8 DESC");
    const int pos = m.captured(1).toInt();
    if (pos < 1 || pos > QtdeColunas) return QStringLiteral("8 DESC");
    if (pos == 8 || pos == 92) return QStringLiteral("%1 DESC").arg(pos);
    return m.captured(2).isEmpty() ? QString::number(pos) : QStringLiteral("%1 DESC").arg(pos);
}

std::vector<qint64> NumerosDe(const QString& notas)
{
    std::vector<qint64> out;
    for (const QString& part : notas.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 n = part.trimmed().toLongLong(&ok);
        if (ok && n >= std::numeric_limits<qint32>::min() && n <= std::numeric_limits<qint32>::max()) out.push_back(n);
    }
    return out;
}

QString OrdemPadrao(TModo modo)
{
    switch (modo) {
    case TModo::Locacao: return QStringLiteral("7");
    case TModo::Hotel: return QStringLiteral("12");
    case TModo::Estacionamento: return QStringLiteral("8");
    case TModo::Generico: break;
    }
    return QString();
}

TCaixaExtra CaixaExtraDe(const QString& legenda)
{
    return legenda == QLatin1String("  OS de celulares")  ? TCaixaExtra::Celulares
           : legenda == QLatin1String("  Fatura Locação") ? TCaixaExtra::FaturaLocacao
                                                          : TCaixaExtra::NaoAprovado;
}

TDataLocacao DataLocacaoDe(int indice)
{
    const TDataLocacao porData[] = {TDataLocacao::Todos, TDataLocacao::Entrega,       TDataLocacao::Retirada,
                                    TDataLocacao::Troca, TDataLocacao::PassouEntrega, TDataLocacao::PassouRetirar};
    return porData[qBound(0, indice, 5)];
}

TPesquisa Monta(const TOpcoes& o, bool apagaNotas)
{
    const TModo modo = ModoDe(o.Ramo);
    TPesquisa p;
    Lista(p, modo, o);
    Juncoes(p, modo, o);
    Bind(p, "pConsumidor", Inteiro(Digitos(o.CodigoConsumidor)).value_or(0));
    if ((o.CodigoAbrir > 0 && !o.CodigoEhCliente) || o.ClienteFiltro > -1) {
        p.Forma = TPesquisa::TForma::Documento;
        if (o.ClienteFiltro == -1) {
            Bind(p, "pCodigo", o.CodigoAbrir);
            p.Linhas << "WHERE venda.nota_fiscal=:pCodigo";
        } else {
            p.UltimaPesquisaReticencias = true;
            p.ClienteFiltroUsado = true;
            if (modo != TModo::Generico)
                p.Linhas << "WHERE (((vendaitem.vendaitem_tipo_retirada='RET')"
                         << "or (vendaitem.vendaitem_tipo_retirada='TRC')"
                         << "or (vendaitem.vendaitem_tipo_retirada='ENT'))"
                         << "and vendaitem.vendaitem_trocou is null"
                         << "and venda.bo_orcamento='S'"
                         << ")";
            Bind(p, "pClienteFiltro", o.ClienteFiltro);
            p.Linhas << (modo != TModo::Generico ? "AND venda.cod_cliente=:pClienteFiltro"
                                                 : "WHERE venda.cod_cliente=:pClienteFiltro");
        }
        p.Linhas << "and coalesce(venda.excluido,'')=''"
                 << "and venda.nota_sonfe is null";
        return p;
    }
    if (!o.NotasFiltro.trimmed().isEmpty()) {
        p.Forma = TPesquisa::TForma::Lista;
        const QString notas = o.NotasFiltro.trimmed();
        if (notas.contains(QLatin1Char('/'))) {
            const auto n = NumerosDe(notas.left(notas.size() - 1));
            Bind(p, "pNota1", n.empty() ? qint64(-1) : n.front());
            p.Linhas << "where venda.nota_fiscal =:pNota1 and vendaitem.cod_vendaitem=2";
        } else {
            const auto numeros = NumerosDe(notas);
            QStringList names;
            for (size_t i = 0; i < numeros.size(); ++i) {
                names << QStringLiteral(":pNota%1").arg(i + 1);
                Bind(p, QStringLiteral("pNota%1").arg(i + 1), numeros[i]);
            }
            // A list without one number lists nothing.
            p.Linhas << (names.isEmpty() ? QStringLiteral("where venda.nota_fiscal is null")
                                         : "where venda.nota_fiscal in (" + names.join(QLatin1Char(',')) + ")");
        }
        p.ApagarNotas = apagaNotas;
        return p;
    }
    Geral(p, modo, o);
    return p;
}

} // namespace PesqVendaRules
