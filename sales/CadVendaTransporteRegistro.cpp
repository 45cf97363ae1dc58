// Numbering and registration of a sale's CT-e and MDF-e.

#include "sales/CadVendaTransporteRegistro.h"

#include "platform/data/DBTables.h"

#include <QDateTime>

namespace CadVendaTransporte {

namespace {

// The identifiers of each kind, from this fixed list only.
struct TRegKind {
    const char* table;
    const char* number;
    const char* series;
    const char* status;
    const char* model;
    int modelNumber;
    const char* registryModel;
    const char* saleNumber;
    const char* saleSeries;
};

const TRegKind& KindOf(TDocTransporte kind)
{
    static const TRegKind cte{"cad_cte", "cte_numero", "cte_serie", "cte_status", "cte_modelo", 57, "CT-E", "cte_nf", "cte_serie"};
    static const TRegKind mdfe{"cad_mdfe", "mdfe_numero", "mdfe_serie", "mdfe_status", "mdfe_modelo", 58, "MDF-E", "mdfe_nf",
                               "mdfe_serie"};
    return kind == TDocTransporte::Cte ? cte : mdfe;
}

} // namespace

int NumeroProposto(TDatabase& db, TDocTransporte kind, int sale, const QVariant& saleNumber, int company, int series)
{
    const TRegKind& k = KindOf(kind);
    if (saleNumber.isNull() || saleNumber.toInt() == 0)
        return db.QueryValue(QStringLiteral("select coalesce(max(%1),0) as total from %2 where cod_empresa=? and %3=? and %4=?")
                                 .arg(QLatin1String(k.number), QLatin1String(k.table), QLatin1String(k.model), QLatin1String(k.series)),
                             {company, k.modelNumber, series})
                   .toInt() +
               1;
    return db.QueryValue(QStringLiteral("select %1 from %2 where nota_fiscal=?").arg(QLatin1String(k.number), QLatin1String(k.table)),
                         {sale})
        .toInt();
}

bool RegistraDocumento(TDatabase& db, TDocTransporte kind, int sale, int number, int series, int company, const QString& fileName)
{
    const TRegKind& k = KindOf(kind);
    const QString model = QLatin1String(k.registryModel);
    TTransactionGuard guard(&db, QStringLiteral("registry of the sale's %1").arg(model));
    db.ExecSQL(QStringLiteral("delete from cad_nfe where cad_nfe.venda_notafiscal=? and coalesce(cad_nfe.nfe_transmitida,'')<>'SIM' "
                              "and coalesce(cad_nfe.nfe_cancelada,'')<>'SIM' and cad_nfe.nfe_modelo=?"),
               {sale, model});
    const int left =
        db.QueryValue(QStringLiteral("select count(*) from cad_nfe where cad_nfe.venda_notafiscal=? and cad_nfe.nfe_modelo=?"), {sale, model})
            .toInt();
    if (left > 0) {
        guard.Commit();
        return false;
    }
    const QString no = QStringLiteral("NÃO");
    db.ExecSQL(QStringLiteral("insert into cad_nfe (nfe_codigo, venda_notafiscal, nfe_modelo, nfe_serie, nfe_numero, nfe_caminho, "
                              "nfe_data_emi, nfe_validada, nfe_assinada, nfe_transmitida, nfe_cancelada) "
                              "values (gen_id(gen_nfe_id,1), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {sale, model, series, number, fileName, QDateTime::currentDateTime(), no, no, no, no});
    db.ExecSQL(QStringLiteral("update venda set %1=?, %2=? where nota_fiscal=?").arg(QLatin1String(k.saleNumber), QLatin1String(k.saleSeries)),
               {number, series, sale});
    // Only a number still open is taken away: an authorised or cancelled document keeps its own.
    db.ExecSQL(QStringLiteral("update %1 set %2=null, %3=null, cod_empresa=null where %2=? and %3=? and cod_empresa=? "
                              "and not (nota_fiscal=?) and coalesce(%4,'') not in ('EMITIDA','CANCELADA')")
                   .arg(QLatin1String(k.table), QLatin1String(k.number), QLatin1String(k.series), QLatin1String(k.status)),
               {number, series, company, sale});
    db.ExecSQL(QStringLiteral("update %1 set %4='PENDENTE', %2=?, %3=?, cod_empresa=? where nota_fiscal=?")
                   .arg(QLatin1String(k.table), QLatin1String(k.number), QLatin1String(k.series), QLatin1String(k.status)),
               {number, series, company, sale});
    guard.Commit();
    return true;
}

QString NomeArquivo(TDocTransporte kind, int number)
{
    return (kind == TDocTransporte::Cte ? QStringLiteral("CTe-") : QStringLiteral("MDFe-")) + QString::number(number) +
           QStringLiteral(".XML");
}

} // namespace CadVendaTransporte
