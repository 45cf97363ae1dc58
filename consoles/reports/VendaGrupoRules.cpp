#include "consoles/reports/VendaGrupoRules.h"

#include "consoles/reports/VendaContada.h"

#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <array>

namespace VendaGrupoRules {

namespace {

// The line's start date counts for hotels when it is set (a zero date is unset).
const QString kInicioHotel = QStringLiteral(
    "case when VENDAITEM.INICIO is null or VENDAITEM.INICIO=timestamp '1899-12-30 00:00:00' then venda.dt_venda "
    "else VENDAITEM.INICIO end");

struct TColuna {
    const char* Nome;
    QString Detalhe;
    QString Agregado; // empty: the same expression, grouped
};

bool Compra(const TOpcoes& o) { return o.Movimento == TMovimento::Compra; }
bool Hotel(const TOpcoes& o) { return o.Ramo == QStringLiteral("HOTEL"); }
bool Cacambas(const TOpcoes& o) { return o.Ramo == QStringLiteral("CAÇAMBAS"); }

QString Nulo(const char* tipo) { return QStringLiteral("cast(null as %1)").arg(QLatin1String(tipo)); }

std::vector<TColuna> Colunas(const TOpcoes& o)
{
    const QString data = Hotel(o) ? kInicioHotel : QStringLiteral("VENDA.DT_VENDA");
    const QString nf = Compra(o)
                           ? QStringLiteral("VENDA.NF_ENTRADA")
                           : (Cacambas(o) ? QStringLiteral("VENDAITEM.VENDAITEM_OS") : QStringLiteral("VENDA.NF"));
    // The line's own first instalment, not the sale's: the sale's would count once per line.
    const QString parcela = QStringLiteral(
        "(select first 1 RECEBER.VL_PARCELA from RECEBER where RECEBER.NOTA_FISCAL=VENDAITEM.NOTA_FISCAL "
        "and RECEBER.COD_VENDAITEM=VENDAITEM.COD_VENDAITEM order by RECEBER.REC_CODIGO)");
    const QString vendido =
        Cacambas(o) ? QStringLiteral("case when coalesce(%1,0)>0 then %1 else VENDAITEM.VL_VENDIDO end").arg(parcela)
                    : QStringLiteral("VENDAITEM.VL_VENDIDO");
    const QString custoMedio = QStringLiteral(
        "case when coalesce(avg(VENDAITEM.VL_CUSTO),0)<>0 then avg(VENDAITEM.VL_CUSTO) else avg(PRODUTOS.CUSTO) end");
    const QString obs =
        o.MostrarObservacao ? QStringLiteral("cast(VENDA.OBSERVACAO as varchar(5000))") : Nulo("varchar(5000)");
    auto soma = [](const char* c) { return QStringLiteral("sum(%1)").arg(QLatin1String(c)); };
    return {
        {"BO_ORCAMENTO", "VENDA.BO_ORCAMENTO", Nulo("varchar(1)")},
        {"COD_BARRAS", "PRODUTOS.COD_BARRAS", {}},
        {"COD_CLIENTE", "CLIENTES.COD_CLIENTE", Nulo("integer")},
        {"COD_GRUPO", "PRODUTOS.COD_GRUPO", {}},
        {"COD_PRODUTO", "PRODUTOS.COD_PRODUTO", {}},
        {"COD_VENDAITEM", "VENDAITEM.COD_VENDAITEM", "cast(1 as integer)"},
        {"CODIGO_GRUPO", "GRUPO.CODIGO_GRUPO", {}},
        {"CUSTO", "PRODUTOS.CUSTO", {}},
        {"DESCONTO", "VENDAITEM.DESCONTO", soma("VENDAITEM.DESCONTO")},
        {"DT_VENDA", data, Nulo("timestamp")},
        {"FABRICANTE", "PRODUTOS.FABRICANTE", {}},
        {"FORMA_PAGAMENTO", "VENDA.FORMA_PAGAMENTO", Nulo("varchar(60)")},
        {"GRUPO", "GRUPO.GRUPO", {}},
        {"JUROS", "VENDAITEM.JUROS", soma("VENDAITEM.JUROS")},
        {"MEDIDA", "PRODUTOS.MEDIDA", {}},
        {"MIN_ESTOQUE", "PRODUTOS.MIN_ESTOQUE", {}},
        {"NF", nf, Nulo("integer")},
        {"NOME_PRODUTO", "PRODUTOS.NOME_PRODUTO", {}},
        {"NOME_RAZAO", "CLIENTES.NOME_RAZAO", Nulo("varchar(60)")},
        {"NOME_VULGAR", "PRODUTOS.NOME_VULGAR", {}},
        {"NOTA_FISCAL", "VENDA.NOTA_FISCAL", Nulo("integer")},
        {"NR_PARCELAS", "VENDA.NR_PARCELAS", Nulo("integer")},
        {"PC_DESCONTO", "VENDA.PC_DESCONTO", Nulo("double precision")},
        {"PC_JUROS", "VENDA.PC_JUROS", Nulo("double precision")},
        {"QT_ESTOQUE", "PRODUTOS.QT_ESTOQUE", {}},
        {"QTDE", "VENDAITEM.QTDE", soma("VENDAITEM.QTDE")},
        {"SERVICO", "VENDAITEM.SERVICO", {}},
        {"TIPO_ENCOMENDA", "PRODUTOS.TIPO_ENCOMENDA", {}},
        {"TOTAL_BRUTO", "VENDA.TOTAL_BRUTO", Nulo("double precision")},
        {"TOTAL_DESCONTO", "VENDA.TOTAL_DESCONTO", Nulo("double precision")},
        {"TOTAL_JUROS", "VENDA.TOTAL_JUROS", Nulo("double precision")},
        {"TOTAL_LIQUIDO", "VENDA.TOTAL_LIQUIDO", Nulo("double precision")},
        {"UNIDADE", "PRODUTOS.UNIDADE", {}},
        {"VALOR_FIXO", "PRODUTOS.VALOR_FIXO", {}},
        {"VL_CUSTO", "case when coalesce(VENDAITEM.VL_CUSTO,0)<>0 then VENDAITEM.VL_CUSTO else PRODUTOS.CUSTO end",
         o.CustoAtual ? QStringLiteral("PRODUTOS.CUSTO") : custoMedio},
        {"VL_UNIT", "VENDAITEM.VL_UNIT", soma("VENDAITEM.VL_UNIT")},
        {"VL_VENDA", "PRODUTOS.VL_VENDA", {}},
        {"VL_VENDIDO", vendido, soma("VENDAITEM.VL_VENDIDO")},
        {"MES", QStringLiteral("extract(month from %1)").arg(data), Nulo("smallint")},
        {"ANO", QStringLiteral("extract(year from %1)").arg(data), Nulo("smallint")},
        {"DIA", QStringLiteral("extract(day from %1)").arg(data), Nulo("smallint")},
        {"TRANSPORTADORA", "CLIENTES.TRANSPORTADORA", Nulo("varchar(60)")},
        {"NM_FUNCIONARIO", "FUNCIONARIO.NM_FUNCIONARIO", {}},
        {"NOTA_DT_ENTRADA", "VENDA.NOTA_DT_ENTRADA", Nulo("timestamp")},
        {"TIPOVENDAITEM", "VENDAITEM.TIPOVENDAITEM", "cast('PRODUTO' as varchar(20))"},
        {"MES_ENTRADA", "extract(month from VENDA.NOTA_DT_ENTRADA)", Nulo("smallint")},
        {"ANO_ENTRADA", "extract(year from VENDA.NOTA_DT_ENTRADA)", Nulo("smallint")},
        {"DIA_ENTRADA", "extract(day from VENDA.NOTA_DT_ENTRADA)", Nulo("smallint")},
        {"VL_ICMS_SUBST", "VENDAITEM.VL_ICMS_SUBST", soma("VENDAITEM.VL_ICMS_SUBST")},
        {"VL_IPI", "VENDAITEM.VL_IPI", soma("VENDAITEM.VL_IPI")},
        {"VL_FRETE", "VENDAITEM.VL_FRETE", soma("VENDAITEM.VL_FRETE")},
        {"VL_SEGURO", "VENDAITEM.VL_SEGURO", soma("VENDAITEM.VL_SEGURO")},
        {"VL_OUTRAS_DESP", "VENDAITEM.VL_OUTRAS_DESP", soma("VENDAITEM.VL_OUTRAS_DESP")},
        {"NR_ORCAMENTO", "VENDA.NR_ORCAMENTO", Nulo("integer")},
        {"OBSERVACAO", obs, {}},
        {"NOME_MUNICIPIO", "MUNICIPIOS.NOME_MUNICIPIO", {}},
        {"NF_EMISSOR", "case when coalesce(VENDA.NF_EMISSOR,0)<>0 then VENDA.NF_EMISSOR else VENDA.NF_EMISSOR2 end",
         Nulo("integer")},
        {"PROD_TIPOITEM", "PRODUTOS.PROD_TIPOITEM", {}},
        {"NOTA_FORMAPGTO", "VENDA.NOTA_FORMAPGTO", Nulo("varchar(100)")},
        {"BAIRRO_RESIDENCIAL", "CLIENTES.BAIRRO_RESIDENCIAL", {}},
        {"DEPARTAMENTO", "DEPARTAMENTOS.DEPARTAMENTO", {}},
        {"CODIGO", "PRODUTOS.CODIGO", {}},
        {"BAIRRO_CODIGO", "CAD_BAIRRO.BAIRRO_CODIGO", {}},
        {"BAIRRO_NOME", "CAD_BAIRRO.BAIRRO_NOME", {}},
    };
}

void Bind(TConsulta& c, const QString& nome, const QVariant& valor) { c.Parametros.emplace_back(nome, valor); }

// "(COL=:p1 OR COL=:p2 ...": one parameter per chosen value.
QString Lista(TConsulta& c, const QString& coluna, const QString& prefixo, const QStringList& valores)
{
    QStringList termos;
    for (int i = 0; i < valores.size(); ++i) {
        const QString nome = QStringLiteral("%1%2").arg(prefixo).arg(i + 1);
        termos << QStringLiteral("%1=:%2").arg(coluna, nome);
        Bind(c, nome, valores[i]);
    }
    return termos.join(QStringLiteral(" OR "));
}

QTime Hora(const QString& texto) { return QTime::fromString(texto.trimmed(), QStringLiteral("hh:mm")); }

void Periodo(const TOpcoes& o, TConsulta& c)
{
    if (o.Data1.isNull() || o.Data2.isNull()) return;
    const bool compra = Compra(o);
    const bool entrada = compra && o.BaseData == TBaseData::Entrada;
    const bool fiscal = o.ApenasFiscal && !compra;
    const bool orc = o.Movimento == TMovimento::Orcamento;
    const bool hotel = Hotel(o);
    const QString fim = QStringLiteral("cast(:pData2 as timestamp)+1");
    const QTime t1 = Hora(o.Hora1).isValid() ? Hora(o.Hora1) : QTime(0, 0);
    const QTime t2 = Hora(o.Hora2).isValid() ? Hora(o.Hora2) : QTime(0, 0);
    const bool mesmoDia = o.Data1 == o.Data2;
    QDateTime p1(o.Data1, t1), p2(o.Data2, t2);
    QString cond;
    if (t1 == QTime(0, 0) && t2 == QTime(0, 0)) {
        QString col = QStringLiteral("venda.dt_venda");
        if (entrada) col = QStringLiteral("VENDA.NOTA_DT_ENTRADA");
        else if (o.ApenasFiscal && o.Movimento == TMovimento::Venda) col = QStringLiteral("VENDA.dt_transmissao");
        else if (!orc && hotel) col = kInicioHotel;
        cond = QStringLiteral("and %1>=:pData1 and %1<%2").arg(col, fim);
    } else if (entrada) {
        cond = QStringLiteral("AND VENDA.NOTA_DT_ENTRADA>=:pData1 AND VENDA.NOTA_DT_ENTRADA<%1")
                   .arg(mesmoDia ? fim : QStringLiteral(":pData2"));
    } else {
        // The closing time takes in its whole minute; "00:00" closes at the end of the day.
        const QTime fecha = t2 == QTime(0, 0) ? QTime(23, 59, 59) : QTime(t2.hour(), t2.minute(), 59);
        if (t1 >= fecha) {
            p2 = QDateTime(mesmoDia ? o.Data2.addDays(1) : o.Data2, fecha);
            // Fiscal documents count by their transmission at both ends of the window.
            const QString de = fiscal ? QStringLiteral("VENDA.dt_transmissao")
                                      : (hotel && !orc && !compra ? kInicioHotel : QStringLiteral("venda.dt_venda"));
            const QString ate = fiscal ? QStringLiteral("VENDA.dt_transmissao") : QStringLiteral("venda.dt_venda");
            cond = QStringLiteral("AND %1 >=:pData1 AND %2 <=:pData2").arg(de, ate);
        } else if (fiscal) {
            cond = QStringLiteral("AND VENDA.dt_transmissao>=:pData1 AND VENDA.dt_transmissao<%1").arg(fim);
        } else if (!compra && hotel && !orc) {
            cond = QStringLiteral("AND %1 >=:pData1 AND %1 <%2")
                       .arg(kInicioHotel, mesmoDia ? fim : QStringLiteral(":pData2"));
        } else {
            cond = QStringLiteral("AND venda.dt_venda>=:pData1 AND venda.dt_venda<%1").arg(fim);
        }
    }
    c.Linhas << cond;
    Bind(c, QStringLiteral("pData1"), p1);
    Bind(c, QStringLiteral("pData2"), p2);
}

QString OrdemGrupo(const TOpcoes& o, const QString& col)
{
    const bool data = o.Ordem == TOrdem::Data;
    QString fimVenda = o.ApenasFiscal ? QStringLiteral("VENDA.dt_transmissao") : QStringLiteral("VENDA.DT_VENDA");
    if (Compra(o)) fimVenda = QStringLiteral("VENDA.NOTA_DT_ENTRADA");
    return data ? QStringLiteral("order by %1,%2").arg(col, fimVenda)
                : QStringLiteral("order by %1,produtos.nome_produto,vendaitem.servico,%2").arg(col, fimVenda);
}

QString OrdemProduto(const TOpcoes& o)
{
    if (Compra(o)) return QStringLiteral("order by produtos.nome_produto,vendaitem.servico,VENDA.NOTA_DT_ENTRADA");
    return o.ApenasFiscal ? QStringLiteral("order by produtos.nome_produto,vendaitem.servico,VENDA.dt_transmissao")
                          : QStringLiteral("order by produtos.nome_produto,vendaitem.servico,VENDA.DT_VENDA");
}

QString OrdemLocal(const TOpcoes& o, const char* col)
{
    return o.ApenasFiscal ? QStringLiteral("order by %1,VENDA.dt_transmissao").arg(QLatin1String(col))
                          : QStringLiteral("order by %1,19,VENDA.DT_VENDA").arg(QLatin1String(col));
}

QStringList Ordenacao(const TOpcoes& o)
{
    const bool compra = Compra(o);
    const bool entrada = o.BaseData == TBaseData::Entrada;
    const bool fiscal = o.ApenasFiscal && !compra;
    if (o.SomenteFalta) {
        QStringList l;
        if (ModoAgregado(o)) l << GroupByAgregado(o.CustoAtual);
        return l << QStringLiteral("order by PRODUTOS.NOME_PRODUTO");
    }
    if (o.TipoItem != TTipoItem::Nenhum) return {OrdemGrupo(o, QStringLiteral("VENDAITEM.TIPOVENDAITEM"))};
    switch (o.Agrupamento) {
    case TAgrupamento::Nenhum: return {};
    case TAgrupamento::PorPedido:
        if (compra)
            return {entrada ? QStringLiteral("order by VENDA.NOTA_DT_ENTRADA,VENDA.NF_ENTRADA")
                            : QStringLiteral("order by VENDA.DT_VENDA,VENDA.NF_ENTRADA")};
        if (fiscal) return {QStringLiteral("order by VENDA.dt_transmissao,VENDA.NF_EMISSOR,VENDA.NF_EMISSOR2")};
        if (o.Ordem == TOrdem::Bairro) return {QStringLiteral("order by cad_bairro.bairro_nome")};
        if (o.Ordem == TOrdem::Cliente) return {QStringLiteral("order by 19")};
        return {QStringLiteral("order by 10,VENDA.NF")};
    case TAgrupamento::PorGrupo:
        if (ModoAgregado(o))
            return {GroupByAgregado(o.CustoAtual), QStringLiteral("order by GRUPO.GRUPO,produtos.nome_produto")};
        return {OrdemGrupo(o, QStringLiteral("GRUPO.GRUPO"))};
    case TAgrupamento::PorProduto: return {OrdemProduto(o)};
    case TAgrupamento::PorCidade: return {OrdemLocal(o, "MUNICIPIOS.NOME_MUNICIPIO")};
    case TAgrupamento::PorBairro: return {OrdemLocal(o, "CAD_BAIRRO.BAIRRO_NOME")};
    case TAgrupamento::PorDepartamento: return {OrdemLocal(o, "DEPARTAMENTOS.DEPARTAMENTO")};
    case TAgrupamento::PorDia:
        if (o.Ordem != TOrdem::Data) return {OrdemProduto(o)};
        if (compra)
            return {entrada ? QStringLiteral("order by VENDA.NOTA_DT_ENTRADA")
                            : QStringLiteral("order by ANO,MES,DIA")};
        if (fiscal) return {QStringLiteral("order by VENDA.dt_transmissao")};
        return {QStringLiteral("order by VENDA.DT_VENDA,vendaitem.vendaitem_os,venda.nf,vendaitem.servico")};
    case TAgrupamento::PorMes:
        if (compra)
            return {entrada ? QStringLiteral("order by ANO_ENTRADA,MES_ENTRADA,VENDA.NOTA_DT_ENTRADA")
                            : QStringLiteral("order by ANO,MES,DIA")};
        return {fiscal ? QStringLiteral("order by ANO,MES,VENDA.dt_transmissao")
                       : QStringLiteral("order by ANO,MES,VENDA.DT_VENDA")};
    }
    return {};
}

} // namespace

bool ModoAgregado(const TOpcoes& o) { return o.VerCusto && o.Agrupamento == TAgrupamento::PorGrupo && !Compra(o); }

QString GroupByAgregado(bool custoAtual)
{
    // Every column that is neither summed nor averaged; the cost joins only as the current cost.
    static constexpr std::array<int, 53> kPosicoes{
        1,  2,  3,  4,  5,  6,  7,  8,  10, 11, 12, 13, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 27, 28, 29, 30,
        31, 32, 33, 34, 35, 37, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64};
    QStringList l;
    for (int p : kPosicoes)
        if (p != 35 || custoAtual) l << QString::number(p);
    return QStringLiteral("GROUP BY ") + l.join(QLatin1Char(','));
}

TConsulta Monta(const TOpcoes& o)
{
    TConsulta c;
    const bool agregado = ModoAgregado(o);
    const bool compra = Compra(o);
    const auto colunas = Colunas(o);
    c.Linhas << QStringLiteral("SELECT");
    for (size_t i = 0; i < colunas.size(); ++i) {
        const TColuna& col = colunas[i];
        const QString expr = agregado && !col.Agregado.isEmpty() ? col.Agregado : col.Detalhe;
        c.Linhas
            << QStringLiteral("  %1 as %2%3").arg(expr, QLatin1String(col.Nome), i + 1 < colunas.size() ? "," : "");
    }
    c.Linhas << QStringLiteral("FROM VENDA")
             << QStringLiteral("LEFT JOIN VENDAITEM ON VENDAITEM.NOTA_FISCAL=VENDA.NOTA_FISCAL")
             << QStringLiteral("LEFT JOIN FUNCIONARIO ON VENDAITEM.COD_FUNCIONARIO=FUNCIONARIO.COD_FUNCIONARIO")
             // The line's second product code wins when it is filled.
             << QStringLiteral(
                    "LEFT JOIN PRODUTOS ON ((vendaitem.cod_produto2=produtos.cod_produto and "
                    "coalesce(vendaitem.cod_produto2,0)<>0) or (vendaitem.cod_produto=produtos.cod_produto and "
                    "coalesce(vendaitem.cod_produto2,0)=0))")
             << QStringLiteral("LEFT JOIN GRUPO ON GRUPO.CODIGO_GRUPO=PRODUTOS.CODIGO_GRUPO")
             << QStringLiteral("LEFT JOIN CLIENTES ON VENDA.COD_CLIENTE=CLIENTES.COD_CLIENTE")
             << QStringLiteral("LEFT JOIN CAD_BAIRRO ON CAD_BAIRRO.BAIRRO_CODIGO=CLIENTES.BAIRRO_CODIGO")
             << QStringLiteral("LEFT JOIN CLIENTES CLI2 ON CLI2.COD_CLIENTE=CLIENTES.CLI_CODIGO_CONVENIO")
             << QStringLiteral("LEFT JOIN MUNICIPIOS ON CLIENTES.COD_IBGE=MUNICIPIOS.COD_IBGE")
             << QStringLiteral("LEFT JOIN DEPARTAMENTOS ON VENDA.COD_DEPARTAMENTO=DEPARTAMENTOS.COD_DEPARTAMENTO");

    c.Linhas << (compra ? QStringLiteral("WHERE VENDA.ENTRADA_SAIDA='ENTRADA'")
                        : QStringLiteral("WHERE VENDA.ENTRADA_SAIDA='SAÍDA'"));
    // Sales are counted as the sales summary counts them; the other movements keep their own marks.
    const bool venda = o.Movimento == TMovimento::Venda && !o.ApenasFiscal && !Cacambas(o);
    if (venda) {
        c.Linhas << QStringLiteral("AND ") + VendaContada::Venda(QStringLiteral("VENDA"))
                 << QStringLiteral("AND ") + VendaContada::Linha(QStringLiteral("VENDAITEM"));
    } else {
        if (!Cacambas(o)) {
            if (o.Movimento == TMovimento::Orcamento) c.Linhas << QStringLiteral("AND VENDA.BO_ORCAMENTO='S'");
            else if (o.Movimento != TMovimento::VendaOrcamento)
                c.Linhas << QStringLiteral("AND VENDA.BO_ORCAMENTO='N'");
        }
        c.Linhas << QStringLiteral("AND coalesce(VENDAITEM.QTDECANCELADA,0)=0");
    }
    if (o.ApenasBaixadas)
        c.Linhas << QStringLiteral("AND VENDA.NOTA_FORMAPGTO<>'OUTRO'")
                 << QStringLiteral("AND VENDA.NOTA_FORMAPGTO<>'APRAZO'")
                 << QStringLiteral("AND VENDA.DT_LCTO IS NOT NULL");
    if (o.TipoItem == TTipoItem::Produtos)
        c.Linhas << QStringLiteral(
            "AND ((VENDAITEM.TIPOVENDAITEM='PRODUTO')OR(VENDAITEM.TIPOVENDAITEM='PRODUTO SEM CADASTRO'))");
    else if (o.TipoItem == TTipoItem::Servicos)
        c.Linhas << QStringLiteral(
            "AND ((VENDAITEM.TIPOVENDAITEM<>'PRODUTO')and(VENDAITEM.TIPOVENDAITEM<>'PRODUTO SEM CADASTRO'))");
    if (!o.ApenasFiscal) {
        // A sale without a status is no return.
        if (!venda) c.Linhas << QStringLiteral("AND coalesce(VENDA.STATUS,'')<>'DEVOLUÇÃO'");
    } else if (compra) c.Linhas << QStringLiteral("AND (VENDA.NOTA_GERAR_SPED='S')");
    else
        c.Linhas << QStringLiteral("AND (VENDA.STATUS_NOTA='EMITIDA')")
                 << QStringLiteral("AND (VENDAITEM.QT_FISCAL>0)");
    if (o.Usuario) {
        c.Linhas << QStringLiteral("AND VENDA.USUARIO_CODIGO=:pUsuario");
        Bind(c, QStringLiteral("pUsuario"), *o.Usuario);
    }
    if (o.Caixa) {
        c.Linhas << QStringLiteral("AND VENDA.ECF_CODIGO=:pCaixa");
        Bind(c, QStringLiteral("pCaixa"), *o.Caixa);
    }
    if (o.Funcionario) {
        c.Linhas << QStringLiteral("AND VENDAITEM.COD_FUNCIONARIO=:pFuncionario");
        Bind(c, QStringLiteral("pFuncionario"), *o.Funcionario);
    }
    // Lines without a group stay whenever groups are chosen.
    if (!o.Grupos.isEmpty())
        c.Linhas << QStringLiteral("AND (%1 OR (coalesce(GRUPO.GRUPO,'')=''))")
                        .arg(Lista(c, QStringLiteral("GRUPO.GRUPO"), QStringLiteral("pGrupo"), o.Grupos));
    if (!o.Produtos.isEmpty()) {
        QStringList codigos;
        for (int p : o.Produtos) codigos << QString::number(p);
        c.Linhas << QStringLiteral("AND (PRODUTOS.COD_PRODUTO IN (SELECT CODIGO FROM LISTA_CODIGOS(:pProdutos)))");
        Bind(c, QStringLiteral("pProdutos"), codigos.join(QLatin1Char(',')));
    }
    if (!o.Cfops.isEmpty())
        c.Linhas << QStringLiteral("AND (%1)")
                        .arg(Lista(c, QStringLiteral("VENDA.COD_CFOP"), QStringLiteral("pCfop"), o.Cfops));
    if (!o.Lugares.isEmpty())
        c.Linhas << QStringLiteral("AND (%1)")
                        .arg(o.LugarCidade
                                 ? Lista(c, QStringLiteral("CLIENTES.COD_IBGE"), QStringLiteral("pLugar"), o.Lugares)
                                 : Lista(c, QStringLiteral("CAD_BAIRRO.BAIRRO_NOME"), QStringLiteral("pLugar"),
                                         o.Lugares));
    if (o.Cliente) {
        c.Linhas << QStringLiteral("AND ((VENDA.COD_CLIENTE=:pCliente)OR (CLI2.COD_CLIENTE=:pCliente))");
        Bind(c, QStringLiteral("pCliente"), *o.Cliente);
    }
    Periodo(o, c);
    if (!(o.ApenasFiscal && !compra) && !venda) c.Linhas << QStringLiteral("and coalesce(venda.excluido,'')=''");
    // A sale without a channel is a table sale.
    const QString canal = QStringLiteral("coalesce(VENDA.VENDA_ENTREGAR,'')");
    if (!o.CanalMesa)
        c.Linhas << QStringLiteral("AND NOT (%1='N')").arg(canal) << QStringLiteral("AND NOT (%1='')").arg(canal);
    if (!o.CanalBalcao) c.Linhas << QStringLiteral("AND NOT (%1='B')").arg(canal);
    if (!o.CanalEntrega) c.Linhas << QStringLiteral("AND NOT (%1='S')").arg(canal);
    if (!o.CanalApp) c.Linhas << QStringLiteral("AND NOT (%1='I')").arg(canal);
    c.Linhas << QStringLiteral("and ((coalesce(venda.cod_unificando,0)=0) or (venda.cod_unificando>0))");
    if (o.SomenteFalta)
        c.Linhas << QStringLiteral("and (((PRODUTOS.QT_ESTOQUE <=0) or (coalesce(PRODUTOS.QT_ESTOQUE,0)=0)) and "
                                   "(VENDAITEM.COD_PRODUTO is not null))");
    c.Linhas << Ordenacao(o);
    return c;
}

namespace {

// A typed word as a LIKE pattern: its own '%', '_' and '\\' are plain characters.
QString Padrao(const QString& prefixo, const QString& palavra)
{
    QString w = palavra;
    w.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return prefixo + w + QLatin1Char('%');
}

} // namespace

TConsulta BuscaProdutos(const QString& texto, const QList<int>& escolhidos)
{
    TConsulta c;
    c.Linhas << QStringLiteral(
                    "select produtos.cod_produto,produtos.cod_barras,coalesce(produtos.nome_produto,'') || ' ' || "
                    "coalesce(produtos.PROD_APTO,'') as nome_produto")
             << QStringLiteral("from produtos");
    const QString t = texto.toUpper();
    const QString prefixo = t.size() == 1 ? QString() : QStringLiteral("%");
    const QStringList palavras = t.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList termos;
    for (int i = 0; i < palavras.size(); ++i) {
        const QString nome = QStringLiteral("pPalavra%1").arg(i + 1);
        termos
            << QStringLiteral("(udf_CollateBr(produtos.nome_produto) LIKE udf_CollateBr(:%1) ESCAPE '\\')").arg(nome);
        Bind(c, nome, Padrao(prefixo, palavras[i]));
    }
    QString onde =
        termos.isEmpty() ? QStringLiteral("(1=1)") : QStringLiteral("(") + termos.join(QStringLiteral(" and ")) + ")";
    if (std::any_of(t.begin(), t.end(), [](QChar ch) { return ch.isDigit(); })) {
        QString digitos;
        for (QChar ch : t)
            if (ch.isDigit()) digitos += ch;
        onde += QStringLiteral(
            " or (cod_barras=:pBarras) or (cod_barras=:pDigitos) or (cod_barras like :pBarrasParte ESCAPE '\\')");
        Bind(c, QStringLiteral("pBarras"), t);
        Bind(c, QStringLiteral("pDigitos"), digitos);
        Bind(c, QStringLiteral("pBarrasParte"), Padrao(QStringLiteral("%"), t));
    }
    c.Linhas << QStringLiteral("where (%1) and (produtos.status='ATIVO')").arg(onde)
             << QStringLiteral("and (coalesce(produtos.PROD_TIPOITEM,'')<>'MATERIAL PARA USO E CONSUMO')");
    if (!escolhidos.isEmpty()) {
        QStringList codigos;
        for (int p : escolhidos) codigos << QString::number(p);
        c.Linhas << QStringLiteral(
            "and (produtos.cod_produto not in (select CODIGO from LISTA_CODIGOS(:pEscolhidos)))");
        Bind(c, QStringLiteral("pEscolhidos"), codigos.join(QLatin1Char(',')));
    }
    c.Linhas << QStringLiteral("ORDER BY PRODUTOS.NOME_PRODUTO");
    return c;
}

} // namespace VendaGrupoRules
