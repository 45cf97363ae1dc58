/*
 * Reads one rental line and the lists around it from the database, and turns them into the values
 * and texts the driver dialog shows. The helpers at the top settle the null rule for the rest: a
 * null number becomes 0, a null moment becomes an invalid QDateTime, and texts are trimmed.
 * LeLinha fills a TLinha, which ModoRetirada and MensagemMotorista then interpret without touching
 * the database again. The other functions are small independent lookups whose "nothing found"
 * answer is 0, -1 or an empty text, and callers rely on which one it is.
 */
#include "services/stays/cadInformaMotoristaRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"

#include <QVariant>

namespace {

int InfMotInt(const QVariant& v) { return v.isNull() ? 0 : v.toInt(); }

QString InfMotText(TQuery& q, const char* field) { return q.FieldByName(QLatin1String(field))->AsString().trimmed(); }

int InfMotField(TQuery& q, const char* field)
{
    TField* f = q.FieldByName(QLatin1String(field));
    return f->IsNull() ? 0 : f->AsInteger();
}

QDateTime InfMotMoment(TQuery& q, const char* field)
{
    TField* f = q.FieldByName(QLatin1String(field));
    return f->IsNull() ? QDateTime() : rtl::DateTimeToQDateTime(f->AsDateTime());
}

// Runs a query whose first column is a code and whose second is its text, and keeps the row order,
// so the ORDER BY of the caller is the order in the combo. Parameters are bound by position to
// :p0, :p1 and so on, so the SQL must use exactly those names.
cadInformaMotoristaRules::TLista InfMotLista(TDatabase& db, const QString& sql, const QVariantList& params)
{
    TQuery q(&db);
    q.SQL.SetText(sql);
    for (int i = 0; i < params.size(); ++i) q.ParamByName(QStringLiteral("p%1").arg(i)).SetValue(params[i]);
    q.Open();
    cadInformaMotoristaRules::TLista out;
    for (; !q.Eof(); q.Next()) out.emplace_back(q.Fields(0)->AsInteger(), q.Fields(1)->AsString().trimmed());
    return out;
}

} // namespace

namespace cadInformaMotoristaRules {

// The caller's struct is untouched when no row is found, because `out` is reset only after the Eof
// check. A reused TLinha therefore never mixes values of two lines on success, but still holds its
// former values on false.
bool LeLinha(TDatabase& db, int venda, int item, TLinha& out)
{
    TQuery q(&db);
    // The sale is an inner join, so a line without its VENDA row counts as not found, while a
    // missing product or customer only leaves its fields null. SERVICO_TEXTO is "CAÇAMBA 12" for a
    // product with PROD_APTO 12 and the line's own SERVICO otherwise; MensagemMotorista later
    // takes the digits back out of that text. An empty container has " (VAZIA)" appended to its
    // size.
    q.SQL.SetText(QStringLiteral(
        "SELECT I.COD_FUNCIONARIO, I.COD_FUNCIONARIO2, I.HORA_PASSOUENTREGAR, I.HORA_PASSOURETIRAR, "
        "I.VEIC_CODIGO_ENTREGA, I.VEIC_CODIGO_RETIRADA, I.DEPOSITO_CODIGO, I.BAIRRO_CODIGO, I.TPCOMISSAO_CODIGO, "
        "I.VENDAITEM_BAIRROENTREGA, I.VENDAITEM_TIPO_RETIRADA, I.FIM, I.VENDAITEM_CODCOMBINADA, "
        "I.VENDAITEM_TAMANHO || CASE WHEN I.VENDAITEM_VAZIA = 'S' THEN ' (VAZIA)' ELSE '' END AS TAMANHO, "
        "CASE WHEN P.PROD_APTO > 0 THEN 'CAÇAMBA ' || P.PROD_APTO ELSE I.SERVICO END AS SERVICO_TEXTO, "
        "I.VENDAITEM_LOCALENTREGA, I.VENDAITEM_OBSERVACAO, I.VENDAITEM_TELEFONE, C.FANTASIA, V.TOTAL_LIQUIDO "
        "FROM VENDAITEM I JOIN VENDA V ON V.NOTA_FISCAL = I.NOTA_FISCAL LEFT JOIN PRODUTOS P ON P.COD_PRODUTO = "
        "I.COD_PRODUTO LEFT JOIN CLIENTES C ON C.COD_CLIENTE = V.COD_CLIENTE "
        "WHERE I.NOTA_FISCAL = :pNota AND I.COD_VENDAITEM = :pItem"));
    q.ParamByName(QStringLiteral("pNota")).SetAsInteger(venda);
    q.ParamByName(QStringLiteral("pItem")).SetAsInteger(item);
    q.Open();
    if (q.Eof()) return false;
    out = {};
    out.Venda = venda;
    out.Item = item;
    out.Motorista = InfMotField(q, "COD_FUNCIONARIO");
    out.Motorista2 = InfMotField(q, "COD_FUNCIONARIO2");
    out.HoraEntrega = InfMotMoment(q, "HORA_PASSOUENTREGAR");
    out.HoraRetirada = InfMotMoment(q, "HORA_PASSOURETIRAR");
    out.VeiculoEntrega = InfMotField(q, "VEIC_CODIGO_ENTREGA");
    out.VeiculoRetirada = InfMotField(q, "VEIC_CODIGO_RETIRADA");
    out.Deposito = InfMotField(q, "DEPOSITO_CODIGO");
    out.Bairro = InfMotField(q, "BAIRRO_CODIGO");
    out.ComissaoTipo = InfMotField(q, "TPCOMISSAO_CODIGO");
    out.BairroEntrega = InfMotText(q, "VENDAITEM_BAIRROENTREGA");
    out.Tipo = InfMotText(q, "VENDAITEM_TIPO_RETIRADA");
    out.Fim = InfMotMoment(q, "FIM");
    out.Combinada = InfMotField(q, "VENDAITEM_CODCOMBINADA");
    out.Tamanho = InfMotText(q, "TAMANHO");
    out.Servico = InfMotText(q, "SERVICO_TEXTO");
    out.Local = InfMotText(q, "VENDAITEM_LOCALENTREGA");
    out.Observacao = InfMotText(q, "VENDAITEM_OBSERVACAO");
    out.Telefone = InfMotText(q, "VENDAITEM_TELEFONE");
    out.Fantasia = InfMotText(q, "FANTASIA");
    TField* total = q.FieldByName(QStringLiteral("TOTAL_LIQUIDO"));
    out.Total = total->IsNull() ? rtl::Currency(0) : total->AsCurrency();
    return true;
}

// "TRC" alone is not enough: with no FIM the line is still a delivery, and once FIM is filled it
// becomes a pickup. "ENT", an empty type and any other value are deliveries too. The dialog uses
// this answer to choose which driver, time and vehicle of the line it edits.
bool ModoRetirada(const QString& tipo, const QDateTime& fim)
{
    const QString t = tipo.trimmed();
    return t == QLatin1String("RET") || (t == QLatin1String("TRC") && fim.isValid());
}

QString TextoVeiculo(TDatabase& db, int veiculo)
{
    if (veiculo <= 0) return {};
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral("SELECT VEIC_DESCRICAO, VEIC_FABRICANTE, VEIC_MODELO, VEIC_PLACA, VEIC_CHASSIS FROM "
                                 "CAD_VEIC WHERE VEIC_CODIGO = :pVeic AND VEIC_STATUS = 'ATIVO'"));
    q.ParamByName(QStringLiteral("pVeic")).SetAsInteger(veiculo);
    q.Open();
    if (q.Eof()) return {};
    const QString descricao = InfMotText(q, "VEIC_DESCRICAO");
    const QString fabricante = InfMotText(q, "VEIC_FABRICANTE");
    // Description and manufacturer are joined first so that no separator appears when one of them
    // is empty; `junta` then adds the later parts with a separator only when they have text. For
    // example, description "Truck 5", no manufacturer, model "M" and plate "ABC1234" give "Truck 5
    // - M - ABC1234".
    QString texto = descricao.isEmpty()
                        ? fabricante
                        : (fabricante.isEmpty() ? descricao : descricao + QStringLiteral(" - ") + fabricante);
    auto junta = [&texto](const QString& parte) {
        if (!parte.isEmpty()) texto += QStringLiteral(" - ") + parte;
    };
    junta(InfMotText(q, "VEIC_MODELO"));
    const QString placa = InfMotText(q, "VEIC_PLACA");
    junta(placa);
    // The chassis stands in for the plate, so the two never appear together.
    if (placa.isEmpty()) junta(InfMotText(q, "VEIC_CHASSIS"));
    return texto;
}

// The inner join on the active vehicle means that a driver with no vehicle and one whose vehicle
// is inactive both end as null, and so as -1. A code of 0 or less, as when no driver is chosen,
// gets the same answer without a query.
int VeiculoDoMotorista(TDatabase& db, int motorista)
{
    if (motorista <= 0) return -1;
    const QVariant v = db.QueryValue(QStringLiteral("SELECT V.VEIC_CODIGO FROM CAD_VEIC V JOIN FUNCIONARIO F ON "
                                                    "F.VEIC_CODIGO = V.VEIC_CODIGO WHERE V.VEIC_STATUS = 'ATIVO' AND "
                                                    "F.COD_FUNCIONARIO = ?"),
                                     {motorista});
    return v.isNull() ? -1 : v.toInt();
}

// The 0 matters to the dialog: it means that the neighbourhood has no say, and the depot stored on
// the line is used instead.
int DepositoDoBairro(TDatabase& db, int bairro)
{
    if (bairro <= 0) return 0;
    return InfMotInt(
        db.QueryValue(QStringLiteral("SELECT DEPOSITO_CODIGO FROM CAD_BAIRRO WHERE BAIRRO_CODIGO = ?"), {bairro}));
}

QString TelefoneDoMotorista(TDatabase& db, int motorista)
{
    if (motorista <= 0) return {};
    return FuncoesU::OnlyDigits(
        db.QueryValue(QStringLiteral("SELECT TELEFONE1 FROM FUNCIONARIO WHERE COD_FUNCIONARIO = ?"), {motorista})
            .toString());
}

// The OR stands outside the parentheses, so `manter` is listed whatever its status or transporter
// flag; otherwise a driver already on the line could not be shown as selected. Without one, -1 is
// bound in its place, since codes in use here are above 0.
TLista Motoristas(TDatabase& db, int manter)
{
    return InfMotLista(
        db,
        QStringLiteral("SELECT COD_FUNCIONARIO, NM_FUNCIONARIO FROM FUNCIONARIO WHERE (FUNC_STATUS = 'ATIVO' "
                       "AND FUNC_TRANSPORTADOR_SN = 'S') OR COD_FUNCIONARIO = :p0 ORDER BY NM_FUNCIONARIO"),
        {manter > 0 ? manter : -1});
}

TLista Depositos(TDatabase& db)
{
    return InfMotLista(db,
                       QStringLiteral("SELECT DEPOSITO_CODIGO, DEPOSITO_NOME FROM CAD_DEPOSITO WHERE DEPOSITO_STATUS = "
                                      "'ATIVO' ORDER BY DEPOSITO_NOME"),
                       {});
}

std::vector<TComissaoTipo> TiposComissao(TDatabase& db)
{
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral("SELECT TPCOMISSAO_CODIGO, TPCOMISSAO_DESCRICAO, TPCOMISSAO_VL FROM CAD_TPCOMISSAO "
                                 "ORDER BY TPCOMISSAO_DESCRICAO"));
    q.Open();
    std::vector<TComissaoTipo> out;
    for (; !q.Eof(); q.Next()) {
        TField* vl = q.FieldByName(QStringLiteral("TPCOMISSAO_VL"));
        out.push_back({InfMotField(q, "TPCOMISSAO_CODIGO"), InfMotText(q, "TPCOMISSAO_DESCRICAO"),
                       vl->IsNull() ? rtl::Currency(0) : vl->AsCurrency()});
    }
    return out;
}

// Zero is formatted when the type or the driver is missing, and also when the type is not in
// `tipos`. With type 3 worth 25, a delivery driver of 0 still gives zero, while any driver above 0
// gives 25.
QString ValorComissao(const std::vector<TComissaoTipo>& tipos, int tipo, int motoristaEntrega)
{
    rtl::Currency valor(0);
    if (tipo > 0 && motoristaEntrega > 0)
        for (const TComissaoTipo& t : tipos)
            if (t.Codigo == tipo) valor = t.Valor;
    return rtl::FormatCurr(QStringLiteral("###,###,##0.00"), valor);
}

// Builds the text in a fixed order: movement and size, place, neighbourhood, note, customer with
// total, depot. A delivery of size "5M3" to "Rua A, 10" in "Centro" starts "ENT.1(5M3)=Rua A, 10 -
// Centro". Optional parts bring their own separator, so an absent one leaves no gap.
QString MensagemMotorista(const TLinha& l, const QString& deposito)
{
    QString m;
    if (!l.Tamanho.isEmpty()) {
        // A pickup also names the container to collect: size "5M3" with service "CAÇAMBA 12" gives
        // "RET.1(5M3-12)=". A line that has a size but none of these three types gets no prefix
        // and starts directly with the place.
        if (l.Tipo == QLatin1String("ENT")) m = QStringLiteral("ENT.1(") + l.Tamanho + QStringLiteral(")=");
        else if (l.Tipo == QLatin1String("RET"))
            m = QStringLiteral("RET.1(") + l.Tamanho + QLatin1Char('-') + FuncoesU::OnlyDigits(l.Servico) +
                QStringLiteral(")=");
        else if (l.Tipo == QLatin1String("TRC")) m = QStringLiteral("TRC.1(") + l.Tamanho + QStringLiteral(")=");
    } else {
        // Without a size the service text takes its place, and the line is announced as ENT
        // whatever Tipo holds.
        m = QStringLiteral("ENT.1(") + l.Servico + QStringLiteral(")=");
    }
    m += l.Local;
    if (!l.BairroEntrega.isEmpty()) m += QStringLiteral(" - ") + l.BairroEntrega;
    if (!l.Observacao.isEmpty()) m += QStringLiteral(". OBS=") + l.Observacao;
    // The total carries its own leading space because it follows either the phone or a bare
    // "CLI=". The phone is written only together with the customer's name, but the total is
    // written in both cases.
    const QString total = QStringLiteral(" $") + rtl::FormatCurr(QStringLiteral("###,###,##0.00"), l.Total);
    if (!l.Fantasia.isEmpty()) m += QStringLiteral(". CLI=") + l.Fantasia + QLatin1Char(' ') + l.Telefone + total;
    else m += QStringLiteral(". CLI=") + total;
    if (!deposito.isEmpty()) m += QStringLiteral(" (DEP.=") + deposito + QLatin1Char(')');
    return m;
}

} // namespace cadInformaMotoristaRules
