#include "services/orders/pesqOSRules.h"

#include "core/DadosEstoque.h"
#include "core/SenhaMasterU.h"
#include "finance/cash/BloqueioRules.h"
#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/Graphics.h"
#include "services/orders/OSRules.h"

#include <cmath>

namespace pesqOSRules {

namespace {

const QLatin1String kSelect(
    "select FIRST 500 os.nr_os, os.nf, os.dt_entrada, os.aparelho, os.defeito_informado, clientes.nome_razao, "
    "os.nota_fiscal, "
    "os.dt_pronto, os.dt_saida, clientes.cod_cliente, os.marca, os.modelo, os.nr_serie, os.nr_patrimonio, "
    "os.acessorios, "
    "os.garantia, os.unidade_garantia, os.obs_garantia, os.tempo_total, os.observacoes, os.status_entrega, os.total, "
    "os.forma_pagamento, os.nr_parcelas, os.dt_1vencimento, os.vl_entrada, clientes.tipo_cliente, clientes.fantasia, "
    "clientes.endereco_residencial, clientes.bairro_residencial, clientes.referencia_residencial, "
    "clientes.cep_residencial, "
    "clientes.cidade_residencial, clientes.uf_residencial, os.motivo_semcobranca_tipo, os.motivo_semcobranca_desc, "
    "os.laudo_final, os.os_cancelada_sn, os.os_ano_chassis, departamentos.departamento, municipios.nome_municipio, "
    "cad_frota.frota_chassis, cad_frota.frota_placa, produtos.nome_produto, produtos.nome_vulgar, "
    "clientes.nr_residencial, "
    "clientes.telefone_residencial, clientes.fax_sn_res, clientes.empresa_trabalho, clientes.profissao, "
    "clientes.endereco_empresarial, clientes.bairro_empresarial, clientes.cidade_empresarial, clientes.uf_empresarial, "
    "clientes.telefone_empresarial, clientes.referencia_empresarial, clientes.cep_empresarial, clientes.fax_sn_emp, "
    "clientes.celular, clientes.prestadora, clientes.cpf_cnpj, clientes.rg_ie, clientes.dt_nascimento, "
    "clientes.dt_cadastro, "
    "clientes.email, clientes.observacao, clientes.usuario_alterou, os.impresso, os.cod_departamento, "
    "clientes.usuario_cadastrou, cad_bairro.bairro_codigo, cad_bairro.bairro_nome");

struct TSortColumn {
    const char* Field;
    const char* Qualified;
};
// DEFEITO_INFORMADO is a text blob: it cannot order the search and stays out.
constexpr TSortColumn kSortColumns[] = {
    {"NR_OS", "os.nr_os"},
    {"DT_ENTRADA", "os.dt_entrada"},
    {"NOME_RAZAO", "clientes.nome_razao"},
    {"NOME_MUNICIPIO", "municipios.nome_municipio"},
    {"TOTAL", "os.total"},
    {"DT_1VENCIMENTO", "os.dt_1vencimento"},
    {"NF", "os.nf"},
    {"NR_SERIE", "os.nr_serie"},
    {"NOME_PRODUTO", "produtos.nome_produto"},
    {"NOME_VULGAR", "produtos.nome_vulgar"},
    {"FROTA_CHASSIS", "cad_frota.frota_chassis"},
    {"FROTA_PLACA", "cad_frota.frota_placa"},
    {"MODELO", "os.modelo"},
    {"APARELHO", "os.aparelho"},
    {"DEPARTAMENTO", "departamentos.departamento"},
    {"MOTIVO_SEMCOBRANCA_TIPO", "os.motivo_semcobranca_tipo"},
    {"MOTIVO_SEMCOBRANCA_DESC", "os.motivo_semcobranca_desc"},
};

bool IsVehicleTrade(const QString& lob)
{
    const QString r = lob.trimmed();
    return r == QStringLiteral("OFICINA MECÂNICA") || r == QStringLiteral("CONCESSIONÁRIA");
}

} // namespace

const QList<TGridColumn>& GridColumns()
{
    static const QList<TGridColumn> columns{
        {QStringLiteral("NR_OS"), QStringLiteral("Nº . OS")},
        {QStringLiteral("DT_ENTRADA"), QStringLiteral("Dt.Entrada")},
        {QStringLiteral("NOME_RAZAO"), QStringLiteral("Cliente")},
        {QStringLiteral("NOME_MUNICIPIO"), QStringLiteral("Cidade")},
        {QStringLiteral("TOTAL"), QStringLiteral("Valor Atual")},
        {QStringLiteral("DT_1VENCIMENTO"), QStringLiteral("Dt. Vencimento")},
        {QStringLiteral("NF"), QStringLiteral("Nota Fiscal")},
        {QStringLiteral("NR_SERIE"), QStringLiteral("Nr.Série")},
        {QStringLiteral("NOME_PRODUTO"), QStringLiteral("Frota Veículo")},
        {QStringLiteral("NOME_VULGAR"), QStringLiteral("Frota Modelo")},
        {QStringLiteral("FROTA_CHASSIS"), QStringLiteral("Frota Chassis")},
        {QStringLiteral("FROTA_PLACA"), QStringLiteral("Frota Placa")},
        {QStringLiteral("MODELO"), QStringLiteral("Modelo")},
        {QStringLiteral("APARELHO"), QStringLiteral("Equipamento")},
        {QStringLiteral("DEFEITO_INFORMADO"), QStringLiteral("Defeito Informado")},
        {QStringLiteral("DEPARTAMENTO"), QStringLiteral("Departamento")},
        {QStringLiteral("MOTIVO_SEMCOBRANCA_TIPO"), QStringLiteral("Cancelado por")},
        {QStringLiteral("MOTIVO_SEMCOBRANCA_DESC"), QStringLiteral("Descrição Cancelado")},
    };
    return columns;
}

QString DefaultSortColumn() { return QStringLiteral("NR_OS"); }

QString OrderColumn(const QString& sortColumn)
{
    for (const TSortColumn& c : kSortColumns)
        if (sortColumn.compare(QLatin1String(c.Field), Qt::CaseInsensitive) == 0) return QLatin1String(c.Qualified);
    return QStringLiteral("os.nr_os");
}

QString LabelFor(const QString& sortColumn, const QString& lineOfBusiness)
{
    const QString c = sortColumn.toUpper();
    if (c == QLatin1String("MODELO")) return QStringLiteral("Modelo:");
    if (c == QLatin1String("NF")) return QStringLiteral("Nº NF:");
    if (c == QLatin1String("FROTA_CHASSIS")) return QStringLiteral("Chassis:");
    if (c == QLatin1String("FROTA_PLACA")) return QStringLiteral("Placa:");
    if (c == QLatin1String("NOME_MUNICIPIO")) return QStringLiteral("Cidade:");
    if (c == QLatin1String("NR_SERIE"))
        return IsVehicleTrade(lineOfBusiness) ? QStringLiteral("Placa:") : QStringLiteral("Nr.Série:");
    if (c == QLatin1String("APARELHO"))
        return lineOfBusiness.trimmed() == QStringLiteral("OFICINA MECÂNICA") ? QStringLiteral("Veículo:")
                                                                              : QStringLiteral("Equipa.:");
    return QStringLiteral("Cliente:");
}

TStatement SearchStatement(const TFilter& f)
{
    TStatement s;
    QStringList& l = s.Lines;
    l << kSelect;
    l << QStringLiteral("from OS")
      << QStringLiteral("join departamentos on (os.cod_departamento=departamentos.cod_departamento)")
      << QStringLiteral("join clientes on (os.cod_cliente=clientes.cod_cliente)")
      << QStringLiteral("left join cad_bairro on (cad_bairro.bairro_codigo=clientes.bairro_codigo)")
      << QStringLiteral("join municipios on (clientes.cod_ibge=municipios.cod_ibge)")
      << QStringLiteral("left join cad_frota on (os.frota_codigo = cad_frota.frota_codigo)")
      << QStringLiteral("left join produtos on (cad_frota.frota_produtos_codigo=produtos.cod_produto)")
      << QStringLiteral("where os.nr_os=os.nr_os");

    const bool a = f.Abertas, e = f.Encerradas, c = f.Canceladas;
    if (a && !e && !c) l << QStringLiteral("and os.dt_saida is null");
    else if (a && e && !c) l << QStringLiteral("and ((os.os_cancelada_sn='N')or(os.os_cancelada_sn is null))");
    else if (!a && e && !c) l << QStringLiteral("and (os.dt_saida is not null and os.os_cancelada_sn='N')");
    else if (!a && !e && c) l << QStringLiteral("and os.os_cancelada_sn='S'");
    else if (a && !e && c) l << QStringLiteral("and (os.dt_saida is null or os.os_cancelada_sn='S')");
    else if (!a && e && c) l << QStringLiteral("and (os.dt_saida is not null or os.os_cancelada_sn='S')");
    else if (!a && !e && !c) l << QStringLiteral("and os.motivo_semcobranca_tipo = '9999'");
    if (f.Number > 0) {
        l << QStringLiteral("and os.nr_os=:pOS");
        s.Params.append({QStringLiteral("pOS"), f.Number});
    }

    if (!f.Text.isEmpty()) {
        const QString like =
            f.Contains ? QStringLiteral("like '%' || :pTexto || '%'") : QStringLiteral("like :pTexto || '%'");
        s.Params.append({QStringLiteral("pTexto"), f.Text});
        auto add = [&](const QString& column) { l << QStringLiteral("and (%1) %2").arg(column, like); };
        const QString& label = f.Label;
        if (label == QLatin1String("Cliente:")) {
            if (f.Contains) {
                l << QStringLiteral("and ((clientes.nome_razao) %1").arg(like)
                  << QStringLiteral("or clientes.nome_razao %1)").arg(like);
            } else {
                add(QStringLiteral("clientes.nome_razao"));
            }
        } else if (label == QStringLiteral("Equipa.:") || label == QStringLiteral("Veículo:")) {
            add(QStringLiteral("os.aparelho"));
        } else if (label == QLatin1String("Modelo:")) {
            add(QStringLiteral("os.modelo"));
        } else if (label == QStringLiteral("Nr.Série:") || label == QLatin1String("Placa:")) {
            add(QStringLiteral("os.nr_serie"));
            if (label == QLatin1String("Placa:") && f.LineOfBusiness.trimmed() == QStringLiteral("CONCESSIONÁRIA"))
                add(QStringLiteral("cad_frota.frota_placa"));
        } else if (label == QLatin1String("Cidade:")) {
            add(QStringLiteral("municipios.nome_municipio"));
        } else if (label == QLatin1String("Chassis:")) {
            add(QStringLiteral("cad_frota.frota_chassis"));
        } else if (label == QStringLiteral("Nº NF:")) {
            add(QStringLiteral("cast(os.nf as varchar(20))"));
        }
    }

    if (f.Department >= 0) {
        l << QStringLiteral("and departamentos.cod_departamento=:pDepto");
        s.Params.append({QStringLiteral("pDepto"), f.Department});
    }
    if (f.From != 0 && f.To != 0) {
        // The last day whole: entries of its afternoon are in the period.
        l << QStringLiteral("and os.DT_ENTRADA>=:pData") << QStringLiteral("and os.DT_ENTRADA<:pData2");
        s.Params.append({QStringLiteral("pData"), std::floor(f.From)});
        s.Params.append({QStringLiteral("pData2"), std::floor(f.To) + 1});
    }
    l << QStringLiteral("order by %1 %2")
             .arg(OrderColumn(f.SortColumn), f.Ascending ? QStringLiteral("asc") : QStringLiteral("desc"));
    return s;
}

void Prepare(TQuery& q, const TStatement& s)
{
    q.Close();
    q.SQL.Clear();
    for (const QString& line : s.Lines) q.SQL.Add(line);
    for (const auto& [name, value] : s.Params) {
        TParam& p = q.ParamByName(name);
        if (name.startsWith(QLatin1String("pData"))) p.SetAsDateTime(value.toDouble());
        else if (value.typeId() == QMetaType::Int) p.SetAsInteger(value.toInt());
        else p.SetAsString(value.toString());
    }
}

TButtons AfterSearch(TButtons b, const TRights& r, bool rows)
{
    b.Abrir = r.Abrir;
    b.Ver = b.ImprTodas = b.ImprVazia = b.ImprOS = rows;
    b.Excluir = rows && r.Excluir;
    if (!rows) b.ImprEncerramento = false;
    return b;
}

TButtons OnRow(TButtons b, const TRights& r, bool rows, const TRow& row)
{
    b.ImprEncerramento = rows && row.Closed;
    if (row.Closed || !rows) {
        b.Alterar = b.Encerrar = b.Cancelar = false;
        // A closed or cancelled order is not exported again.
        b.Exportar = false;
        return b;
    }
    b.Alterar = r.Alterar;
    b.Exportar = row.Total > 0;
    b.Encerrar = b.Cancelar = r.Encerrar;
    return b;
}

int RowColor(bool closed, const QString& canceladaSN)
{
    if (canceladaSN == QLatin1String("S")) return clRed;
    return closed ? RGB(0xAA, 0xC6, 0xF4) : RGB(0x64, 0xFF, 0xB1);
}

bool NumberYellow(const QString& impresso) { return impresso == QLatin1String("S"); }

int TitleColor(bool sorted) { return sorted ? RGB(0x23, 0x53, 0x87) : RGB(0x51, 0x8E, 0xD2); }

void MarkPrinted(TDatabase& db, int nrOs, bool printed)
{
    if (printed) db.ExecSQL(QStringLiteral("update os set os.impresso='S' where os.nr_os=?"), {nrOs});
    else db.ExecSQL(QStringLiteral("update os set os.impresso=null where os.nr_os=?"), {nrOs});
}

QString MarkedMessage() { return QStringLiteral("Marcação efetuada com sucesso!"); }

QString NoRightsQuestion()
{
    return QStringLiteral("Você não tem privilégios para excluir, deseja excluir com a senha master?");
}

QString InvalidPassword() { return QStringLiteral("SENHA INVÁLIDA"); }

int MasterPasswordUser(TDatabase& db, const QString& typed)
{
    SenhaMaster::TCheck check;
    check.Right = QStringLiteral("MOV_CAIXA");
    check.AlsoRight = QStringLiteral("EXCLUIR_RECEBER");
    return SenhaMaster::Verify(db, typed, check);
}

QString DeleteQuestion(TDatabase& db, int nrOs)
{
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral("select nota_fiscal, motivo_semcobranca_tipo from os where nr_os=:pOS"));
    q.ParamByName(QStringLiteral("pOS")).SetAsInteger(nrOs);
    q.Open();
    const bool charged = !q.IsEmpty() && !q.Fields(0)->IsNull() && q.Fields(1)->AsString().isEmpty();
    return charged
               ? QStringLiteral("O.S. JÁ ENCERRADA TODOS OS MOVIMENTOS EM CONTAS A RECEBER E CAIXA SERÃO EXCLUÍDOS. "
                                "Deseja excluir esta O.S.?")
               : QStringLiteral("Tem certeza que deseja excluir esta O.S.?");
}

QString Delete(TDatabase& db, const TDeletion& d)
{
    TTransactionGuard guard(&db, QStringLiteral("ExcluirOS"));
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral("select nota_fiscal, cod_cliente from os where nr_os=:pOS"));
    q.ParamByName(QStringLiteral("pOS")).SetAsInteger(d.NrOs);
    q.Open();
    if (q.IsEmpty()) return QString();
    const QVariant nota = q.Fields(0)->IsNull() ? QVariant() : QVariant(q.Fields(0)->AsInteger());
    const QVariant cliente =
        q.Fields(1)->IsNull() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(q.Fields(1)->AsInteger());
    q.Close();
    if (!nota.isValid()) {
        db.ExecSQL(QStringLiteral("DELETE FROM OSITEM WHERE NR_OS=?"), {d.NrOs});
        db.ExecSQL(QStringLiteral("DELETE FROM OS WHERE NR_OS=?"), {d.NrOs});
        guard.Commit();
        return QString();
    }
    // A cash row inside the locked period keeps the whole order.
    const QVariant firstCash = db.QueryValue(
        QStringLiteral(
            "SELECT MIN(DT_CAIXA) FROM CAIXA WHERE NOTA_FISCAL=? AND COD_CLIENTE=? AND USUARIO_EXCLUIU IS NULL"),
        {nota, cliente});
    if (firstCash.isValid() && !firstCash.isNull()) {
        const QString refusal = BloqueioRules::Refusal(db, BloqueioRules::TOperacao::ExclusaoCaixa,
                                                       rtl::QDateTimeToDateTime(firstCash.toDateTime()));
        if (!refusal.isEmpty()) return refusal;
    }

    const QString log = QStringLiteral("EXCLUSÃO OS ") + QString::number(d.NrOs);
    TQuery items(&db);
    items.SQL.SetText(QStringLiteral(
        "select cod_produto, quantidade from ositem where nr_os=:pOS and cod_produto>0 order by nr_ositem"));
    items.ParamByName(QStringLiteral("pOS")).SetAsInteger(d.NrOs);
    items.Open();
    QList<DadosEstoque::TProductMove> moves;
    for (; !items.Eof(); items.Next()) {
        DadosEstoque::TProductMove m;
        m.Product = items.Fields(0)->AsInteger();
        m.Quantity = items.Fields(1)->AsFloat();
        m.LogText = log;
        m.UserCode = d.User;
        moves << m;
    }
    items.Close();
    for (const DadosEstoque::TProductMove& m : moves) DadosEstoque::MoveProduct(db, m);

    MoneyRows::TExclusion x;
    x.Usuario = d.User;
    if (d.Authorising > 0) x.Autorizou = d.Authorising;
    x.Data = d.Now;
    MoneyRows::TRowsOf cash{MoneyRows::TTable::Caixa, MoneyRows::TLink::Sale, nota};
    cash.Also = {{MoneyRows::TLink::Customer, cliente}};
    MoneyRows::Exclude(db, cash, x);
    MoneyRows::Exclude(db, {MoneyRows::TTable::Receber, MoneyRows::TLink::Sale, nota}, x);
    db.ExecSQL(QStringLiteral("DELETE FROM OSITEM WHERE NR_OS=?"), {d.NrOs});
    db.ExecSQL(QStringLiteral("DELETE FROM OS WHERE NOTA_FISCAL=?"), {nota});
    guard.Commit();
    return QString();
}

} // namespace pesqOSRules
