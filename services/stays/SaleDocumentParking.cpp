#include "services/stays/SaleDocumentParking.h"

#include "platform/data/DBTables.h"
#include "sales/CadVendaNumbers.h"
#include "sales/SaleDocumentTotals.h"
#include "sales/SaleLines.h"
#include "services/stays/SaleDocumentStayCharges.h"

namespace SaleDocumentSave {

namespace {

QVariant Moment(const QDateTime& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDateTime)); }
QVariant Or(const QVariant& v, QMetaType::Type type) { return v.isNull() ? QVariant(QMetaType(type)) : v; }
QVariant Text(const QVariant& v) { return Or(v, QMetaType::QString); }
QVariant Int(const QVariant& v) { return Or(v, QMetaType::Int); }
double Money(const rtl::Currency& c) { return c.ToDouble(); }

} // namespace

TParkingNew InsertParking(TDatabase& db, const TParkingSale& s)
{
    TParkingNew n;
    n.Number = CadVendaNumbers::DrawSaleNumber(db);
    const double rate = Money(s.Rate);
    n.Sale = db.QueryValue(
                   QStringLiteral(
                       "INSERT INTO VENDA (COD_CLIENTE, DT_VENDA, BO_ORCAMENTO, TOT_ITENS, TOTAL_BRUTO, "
                       "NOTA_TOT_RESTANTE, TOTAL_SERVICO, TOTAL_DESCONTO, TOTAL_JUROS, PC_DESCONTO, PC_JUROS, "
                       "DESCONTO_PRODUTOS, COD_DEPARTAMENTO, OBSERVACAO, NF, NR_ORCAMENTO, FRETE, COD_CFOP, "
                       "STATUS_NOTA, ENTRADA_SAIDA, STATUS, TIPO_NOTA, NOTA_BC_ICMS, NOTA_VL_ICMS, NOTA_BC_ICMS_SUBST, "
                       "NOTA_VL_ICMS_SUBST, NOTA_VL_FRETE, NOTA_VL_SEGURO, NOTA_VL_OUTRAS_DESP, NOTA_VL_IPI, "
                       "ECF_CODIGO, PLACA, USUARIO_CODIGO, NOTA_DT_ENTRADA) VALUES (?, ?, 'S', 1, ?, ?, ?, 0, 0, 0, "
                       "0, 0, 0, ?, ?, ?, '1 - POR CONTA DO DESTINATÁRIO/REMETENTE', ?, 'ORÇAMENTO', 'SAÍDA', "
                       "'NORMAL', 'NORMAL', 0, 0, 0, 0, 0, 0, 0, 0, ?, ?, ?, ?) RETURNING NOTA_FISCAL"),
                   {Int(s.Customer), Moment(s.Entrada), rate, rate, rate, Text(s.Observacao), n.Number, n.Number,
                    Text(s.Cfop), Int(s.Ecf), Text(s.Placa), Int(s.User), Moment(s.Volta)})
                 .toInt();
    SaleDocument::StoreTotals(db, n.Sale, SaleDocument::TTotalsWrite().Set(SaleDocument::TTotal::TotalLiquido, s.Rate));
    // The parking line: one unit of the rate, its place, no taxes.
    SaleLines::TNewLine l;
    l.Sale = n.Sale;
    l.Item = 1;
    l.Tipovendaitem = QStringLiteral("SERVIÇO");
    l.Unidade = QStringLiteral("UN");
    l.Qtde = 1;
    l.VlUnit = rate;
    l.VlBruto = rtl::Currency(rate);
    l.VlVendido = rtl::Currency(rate);
    l.VlCusto = 0;
    l.Desconto = rtl::Currency();
    l.Cst = QStringLiteral("090");
    l.Columns = {{QStringLiteral("INICIO"), Moment(s.Entrada)},
                 {QStringLiteral("SERVICO"), Text(s.Servico)},
                 {QStringLiteral("COD_CFOP"), Text(s.Cfop)},
                 {QStringLiteral("NCM"), QStringLiteral("00000000")},
                 {QStringLiteral("NR_VAGA"), s.Vaga}};
    for (const char* zero : {"JUROS", "VL_FRETE", "VL_SEGURO", "VL_OUTRAS_DESP", "BC_ICMS_ST", "VL_ICMS_SUBST",
                             "BC_ICMS", "PC_ICMS", "VL_ICMS", "PC_IPI", "VL_IPI"})
        l.Columns.push_back({QLatin1String(zero), 0});
    SaleLines::InsertLine(db, l);
    return n;
}

bool UpdateParking(TDatabase& db, int sale, const TParkingSale& s)
{
    const QVariant stored =
        db.QueryValue(QStringLiteral("SELECT QTDE FROM VENDAITEM WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = 1"), {sale});
    // A line without a quantity is charged one unit, as a new entry is.
    const rtl::Currency quantity = stored.isNull() ? rtl::Currency(1) : rtl::Currency(stored.toDouble());
    const rtl::Currency value = rtl::RoundCents(s.Rate * quantity);
    const double v = Money(value);
    const int n = db.ExecSQL(
        QStringLiteral("UPDATE VENDA SET COD_CLIENTE = ?, DT_VENDA = ?, TOT_ITENS = 1, TOTAL_BRUTO = ?, "
                       "NOTA_TOT_RESTANTE = ?, TOTAL_SERVICO = ?, TOTAL_DESCONTO = 0, "
                       "TOTAL_JUROS = 0, PC_DESCONTO = 0, PC_JUROS = 0, COD_DEPARTAMENTO = 0, OBSERVACAO = ?, "
                       "NOTA_BC_ICMS = 0, NOTA_VL_ICMS = 0, NOTA_BC_ICMS_SUBST = 0, NOTA_VL_ICMS_SUBST = 0, "
                       "NOTA_VL_FRETE = 0, NOTA_VL_SEGURO = 0, NOTA_VL_OUTRAS_DESP = 0, NOTA_VL_IPI = 0, "
                       "ECF_CODIGO = ?, PLACA = ?, USUARIO_CODIGO = ?, NOTA_DT_ENTRADA = ? WHERE NOTA_FISCAL = ?"),
        {Int(s.Customer), Moment(s.Entrada), v, v, v, Text(s.Observacao), Int(s.Ecf), Text(s.Placa), Int(s.User),
         Moment(s.Volta), sale});
    if (n == 0) return false;
    SaleDocument::StoreTotals(db, sale, SaleDocument::TTotalsWrite().Set(SaleDocument::TTotal::TotalLiquido, value));
    db.ExecSQL(
        QStringLiteral("UPDATE VENDAITEM SET TIPOVENDAITEM = 'SERVIÇO', INICIO = ?, UNIDADE = 'UN', QTDE = ?, "
                       "VL_UNIT = ?, VL_BRUTO = ?, VL_VENDIDO = ?, VL_CUSTO = 0, DESCONTO = 0, JUROS = 0, "
                       "VL_FRETE = 0, VL_SEGURO = 0, VL_OUTRAS_DESP = 0, BC_ICMS_ST = 0, VL_ICMS_SUBST = 0, "
                       "BC_ICMS = 0, PC_ICMS = 0, VL_ICMS = 0, PC_IPI = 0, VL_IPI = 0, SERVICO = ?, "
                       "COD_CFOP = ?, NCM = '00000000', CST = '090', NR_VAGA = ? WHERE NOTA_FISCAL = ? AND "
                       "COD_VENDAITEM = 1"),
        {Moment(s.Entrada), quantity.ToDouble(), Money(s.Rate), v, v, Text(s.Servico), Text(s.Cfop), s.Vaga, sale});
    return true;
}

void WriteParkingCharge(TDatabase& db, int sale, int item, rtl::Currency quantity, rtl::Currency value)
{
    // The same writes as the daily pass's: the line, then the totals as the sum of the lines.
    TStayLineAmounts a;
    a.Qtde = quantity.ToDouble();
    a.VlBruto = value;
    a.VlVendido = value;
    StoreStayLine(db, sale, item, a);
    StoreParkingTotals(db, sale);
}

void ParkingCheckout(TDatabase& db, int sale, rtl::Currency discount, const QDateTime& exit)
{
    const QVariant stored =
        db.QueryValue(QStringLiteral("SELECT DESCONTO_PRODUTOS FROM VENDA WHERE NOTA_FISCAL = ?"), {sale});
    if (stored.isNull() || rtl::Currency(stored.toDouble()) != discount)
        db.ExecSQL(QStringLiteral("UPDATE VENDA SET DESCONTO_PRODUTOS = ? WHERE NOTA_FISCAL = ?"),
                   {Money(discount), sale});
    db.ExecSQL(QStringLiteral("UPDATE VENDAITEM SET FIM = ? WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = 1"),
               {Moment(exit), sale});
}

} // namespace SaleDocumentSave
