// Numbering and registration of a sale's CT-e and MDF-e.

#include "sales/CadVendaTransporteRegistro.h"

#include "platform/data/DBTables.h"
#include "sales/SaleDocumentFiscal.h"

#include <QDateTime>

#include <algorithm>

namespace CadVendaTransporte {

namespace {

// The identifiers of each kind, from this fixed list only.
struct TRegKind {
    // Table and column names cannot be bound as SQL parameters, so they are spliced into the
    // statements; they must stay constants and never come from input. The values themselves are
    // bound.
    const char* table;
    const char* number;
    const char* series;
    const char* status;
    const char* model;
    // The same kind is spelled two ways: nfe_numero_usado stores this number (57), cad_nfe stores
    // registryModel ("CT-E"). Using one in the other table's query would match nothing.
    int modelNumber;
    const char* registryModel;
};

const TRegKind& KindOf(TDocTransporte kind)
{
    static const TRegKind cte{"cad_cte", "cte_numero", "cte_serie", "cte_status", "cte_modelo", 57, "CT-E"};
    static const TRegKind mdfe{"cad_mdfe", "mdfe_numero", "mdfe_serie", "mdfe_status", "mdfe_modelo", 58, "MDF-E"};
    return kind == TDocTransporte::Cte ? cte : mdfe;
}

// A registry row that stays: transmitted, cancelled, or handed to the authority without an answer
// yet (the NF-e family's mark, or the MDF-e's receipt text).
const char* const kRowKept =
    "(coalesce(c.nfe_transmitida,'')='SIM' or coalesce(c.nfe_cancelada,'')='SIM' or c.nfe_envio is not null "
    "or coalesce(c.nfe_recibo,'')='ENVIADO')";

// The other sale whose document holds the number and may have reached the authority, or 0.
int HolderSale(TDatabase& db, const TRegKind& k, int sale, int number, int series, int company)
{
    // Three places are searched in turn and the first hit wins. This one is the list of used
    // numbers; the left join keeps a number whose cad_nfe row is gone, which then counts only
    // through its own envio mark.
    const QVariant taken = db.QueryValue(
        QStringLiteral(
            "select first 1 u.nota_fiscal from nfe_numero_usado u left join cad_nfe c on c.nfe_codigo=u.nfe_codigo "
            "where u.cod_empresa=? and u.modelo=? and u.serie=? and u.numero=? and u.nota_fiscal<>? "
            "and (u.envio is not null or %1)")
            .arg(QLatin1String(kRowKept)),
        {company, k.modelNumber, series, number, sale});
    if (taken.isValid() && !taken.isNull()) return taken.toInt();
    // Next the registry itself, for documents absent from the used numbers. A row with no series
    // or company is taken as belonging to the ones asked for, which is why both values are bound
    // twice.
    const QVariant registry = db.QueryValue(
        QStringLiteral("select first 1 c.venda_notafiscal from cad_nfe c where c.nfe_modelo=? and c.nfe_numero=? and "
                       "coalesce(c.nfe_serie,?)=? and coalesce(c.cod_empresa,?)=? and c.venda_notafiscal<>? and %1")
            .arg(QLatin1String(kRowKept)),
        {QLatin1String(k.registryModel), number, series, series, company, company, sale});
    if (registry.isValid() && !registry.isNull()) return registry.toInt();
    // Last the kind's own table, where a sale may be marked issued or cancelled with no registry
    // row to show for it.
    const QVariant issued = db.QueryValue(
        QStringLiteral("select first 1 nota_fiscal from %1 where %2=? and %3=? and cod_empresa=? and nota_fiscal<>? "
                       "and coalesce(%4,'') in ('EMITIDA','CANCELADA')")
            .arg(QLatin1String(k.table), QLatin1String(k.number), QLatin1String(k.series), QLatin1String(k.status)),
        {number, series, company, sale});
    // 0 means that the number is free, and the caller tests the result as a condition.
    return issued.isValid() && !issued.isNull() ? issued.toInt() : 0;
}

} // namespace

// Proposes a number without reserving it: two stations may be offered the same one, and
// RegistraDocumento checks it again when the document is registered. Company precedes series here,
// the reverse of RegistraDocumento and HolderSale.
int NumeroProposto(TDatabase& db, TDocTransporte kind, int sale, const QVariant& saleNumber, int company, int series)
{
    const TRegKind& k = KindOf(kind);
    // A null or zero number means the sale has none yet, so the next of the series is worked out
    // from two sources.
    if (saleNumber.isNull() || saleNumber.toInt() == 0) {
        const int rows =
            db.QueryValue(
                  QStringLiteral("select coalesce(max(%1),0) as total from %2 where cod_empresa=? and %3=? and %4=?")
                      .arg(QLatin1String(k.number), QLatin1String(k.table), QLatin1String(k.model),
                           QLatin1String(k.series)),
                  {company, k.modelNumber, series})
                .toInt();
        const int taken =
            db.QueryValue(QStringLiteral("select coalesce(max(numero),0) from nfe_numero_usado where cod_empresa=? "
                                         "and modelo=? and serie=?"),
                          {company, k.modelNumber, series})
                .toInt();
        // Takes the higher of the two, since either may be ahead: 12 in the kind's table and 15
        // among the used numbers propose 16. With no rows both are 0 and the series starts at 1.
        return std::max(rows, taken) + 1;
    }
    // A sale that already has a number gets back the one in its own row, found by the sale alone,
    // so company and series do not matter here.
    return db
        .QueryValue(QStringLiteral("select %1 from %2 where nota_fiscal=?")
                        .arg(QLatin1String(k.number), QLatin1String(k.table)),
                    {sale})
        .toInt();
}

// Replaces the sale's draft registration with a new one under a single transaction guard. Both
// refusals come before the first write, so they leave the tables as they were. After them the old
// rows are deleted, the new ones inserted and the number stored with the sale, and only then is it
// all committed.
TRegistro RegistraDocumento(TDatabase& db, TDocTransporte kind, int sale, int number, int series, int company,
                            const QString& xmlPath)
{
    const TRegKind& k = KindOf(kind);
    const QString model = QLatin1String(k.registryModel);
    TTransactionGuard guard(&db, QStringLiteral("registry of the sale's %1").arg(model));
    // A row the authority may know stays, and the manager resumes or shows it.
    const QVariant kept = db.QueryValue(
        QStringLiteral(
            "select first 1 c.nfe_codigo from cad_nfe c where c.venda_notafiscal=? and c.nfe_modelo=? and %1")
            .arg(QLatin1String(kRowKept)),
        {sale, model});
    // Comes before the number is looked at: when the sale has such a row, the number passed in is
    // not used at all.
    if (kept.isValid() && !kept.isNull()) return {TRegistroResultado::Mantido, QString()};
    if (const int holder = HolderSale(db, k, sale, number, series, company))
        return {
            TRegistroResultado::NumeroOcupado,
            QStringLiteral("O número %1 da série %2 do %3 já pertence à venda %4, cujo documento foi enviado à SEFAZ. "
                           "Informe outro número.")
                .arg(number)
                .arg(series)
                .arg(kind == TDocTransporte::Cte ? QStringLiteral("CT-e") : QStringLiteral("MDF-e"))
                .arg(holder)};

    // The sale's drafts go, with the numbers they took; other sales' documents never sent lose this number.
    db.ExecSQL(
        QStringLiteral("delete from nfe_numero_usado where nfe_codigo in (select c.nfe_codigo from cad_nfe c where "
                       "c.venda_notafiscal=? and c.nfe_modelo=?)"),
        {sale, model});
    // Has to follow the delete above, whose subquery finds the used numbers through these very
    // rows; in the other order it would find none and leave the numbers taken.
    db.ExecSQL(QStringLiteral("delete from cad_nfe where cad_nfe.venda_notafiscal=? and cad_nfe.nfe_modelo=?"),
               {sale, model});
    // Clears the number whichever sale holds it, and so depends on HolderSale having returned 0
    // above.
    db.ExecSQL(QStringLiteral("delete from nfe_numero_usado where cod_empresa=? and modelo=? and serie=? and numero=?"),
               {company, k.modelNumber, series, number});
    // The sale's own rows are already gone, so this removes other sales' drafts with the number.
    // As in HolderSale, a missing series or company counts as a match.
    db.ExecSQL(QStringLiteral("delete from cad_nfe where nfe_modelo=? and nfe_numero=? and coalesce(nfe_serie,?)=? and "
                              "coalesce(cod_empresa,?)=? and venda_notafiscal<>?"),
               {model, number, series, series, company, company, sale});
    const QString no = QStringLiteral("NÃO");
    // The generated code goes into both inserts and ties the used number to its registry row;
    // HolderSale's join and the draft delete above rely on that link.
    const int codigo = int(db.GenId(QStringLiteral("GEN_NFE_ID")));
    // Read once, so that both rows carry the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    db.ExecSQL(QStringLiteral(
                   "insert into cad_nfe (nfe_codigo, venda_notafiscal, nfe_modelo, nfe_serie, nfe_numero, nfe_caminho, "
                   "nfe_data_emi, nfe_validada, nfe_assinada, nfe_transmitida, nfe_cancelada, cod_empresa) "
                   "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {codigo, sale, model, series, number, xmlPath, now, no, no, no, no, company});
    db.ExecSQL(
        QStringLiteral(
            "insert into nfe_numero_usado (cod_empresa, modelo, serie, numero, nfe_codigo, nota_fiscal, momento) "
            "values (?, ?, ?, ?, ?, ?, ?)"),
        {company, k.modelNumber, series, number, codigo, sale, now});
    // Called before the commit, so that the sale's number is stored under the same guard as the
    // registry rows.
    SaleDocumentFiscal::StoreTransportNumber(db, sale,
                                             kind == TDocTransporte::Cte ? SaleDocumentFiscal::TTransportDocument::Cte
                                                                         : SaleDocumentFiscal::TTransportDocument::Mdfe,
                                             number, series, company);
    guard.Commit();
    return {};
}

// The number is not padded: CT-e 125 gives "CTe-125.XML".
QString NomeArquivo(TDocTransporte kind, int number)
{
    return (kind == TDocTransporte::Cte ? QStringLiteral("CTe-") : QStringLiteral("MDFe-")) + QString::number(number) +
           QStringLiteral(".XML");
}

namespace {

// Runs a query with one named parameter and returns its first record as text under upper-case
// column names. No record gives an empty row, which callers cannot tell from a failed match in any
// other way than by its being empty.
TLinha FirstRow(TDatabase& db, const QString& sql, const QString& param, const QVariant& value)
{
    TQuery q(&db);
    q.SQL.SetText(sql);
    q.ParamByName(param).SetValue(value);
    q.Open();
    TLinha row;
    if (!q.IsEmpty())
        for (int i = 0; i < q.FieldCount(); ++i)
            row.insert(q.Fields(i)->FieldName().toUpper(), q.Fields(i)->AsString());
    return row;
}

} // namespace

QString NaturezaCte(TDatabase& db, const QString& cfop, const QString& tipo)
{
    // Only a normal CT-e, or one with no kind set, takes its nature from the CFOP; for the other
    // kinds the kind's own text serves as the nature.
    if (!tipo.isEmpty() && tipo != QLatin1String("0 - CT-E NORMAL")) return tipo;
    QString nature = db.QueryValue(QStringLiteral("select cfop.natureza_cfop from cfop where cfop.cod_cfop=?"), {cfop})
                         .toString()
                         .toUpper();
    // Keeps the text within 60 characters: 60 pass unchanged, while 61 become the first 57 plus
    // three dots, 60 again.
    if (nature.size() > 60) nature = nature.left(57) + QStringLiteral("...");
    return nature;
}

// Hands back the raw QVariant, so the caller can still tell a null status from an empty text.
QVariant StatusRegistrado(TDatabase& db, TDocTransporte kind, int sale)
{
    return db.QueryValue(kind == TDocTransporte::Cte
                             ? QStringLiteral("select cad_cte.cte_status from cad_cte where cad_cte.nota_fiscal=?")
                             : QStringLiteral("select cad_mdfe.mdfe_status from cad_mdfe where cad_mdfe.nota_fiscal=?"),
                         {sale});
}

// The left joins keep the customer when an address part is missing. State and country are reached
// through the municipality, so a customer without a matching cod_ibge comes back with UF,
// NOME_MUNICIPIO and the country columns empty. The state's country code is matched against
// cod_fiscal, while the column returned is cod_pais.
TLinha Remetente(TDatabase& db, int cliente)
{
    return FirstRow(
        db,
        QStringLiteral(
            "select clientes.cpf_cnpj, clientes.rg_ie, clientes.nome_razao, clientes.fantasia, "
            "clientes.telefone_residencial, "
            "clientes.celular, clientes.endereco_residencial, clientes.nr_residencial, clientes.bairro_residencial, "
            "cad_bairro.bairro_codigo, cad_bairro.bairro_nome, clientes.cod_ibge, estados.uf, "
            "municipios.nome_municipio, "
            "clientes.referencia_residencial, clientes.cep_residencial, paises.cod_pais, paises.nome_pais from "
            "clientes "
            "left join cad_bairro on (cad_bairro.bairro_codigo=clientes.bairro_codigo) "
            "left join municipios on (clientes.cod_ibge=municipios.cod_ibge) "
            "left join estados on (municipios.cod_estado=estados.cod_estado) "
            "left join paises on (estados.cod_pais=paises.cod_fiscal) where clientes.cod_cliente=:pCliente"),
        QStringLiteral("pCliente"), cliente);
}

// Only the traction unit's query asks for veic_tp_rodado. The inserted text brings its own comma,
// so the column list stays valid when it is empty.
TLinha Veiculo(TDatabase& db, int veiculo, bool tracao)
{
    return FirstRow(db,
                    QStringLiteral("select cad_veic.veic_codinterno, cad_veic.veic_placa, cad_veic.veic_renavam, "
                                   "cad_veic.veic_tara_kg, cad_veic.veic_capacidade_kg, cad_veic.veic_capacidade_m3, "
                                   "cad_veic.veic_tp_carroceria, %1 estados.uf from cad_veic left join estados on "
                                   "(estados.cod_estado=cad_veic.veic_uf_codigo) where cad_veic.veic_codigo=:pVeic")
                        .arg(tracao ? QStringLiteral("cad_veic.veic_tp_rodado,") : QString()),
                    QStringLiteral("pVeic"), veiculo);
}

void Veiculos(TDatabase& db, const int (&veiculos)[4], TMdfeDados& mdfe)
{
    // Codes of 0 or less are unused places. Trailers are appended without gaps: {5, -1, 9, -1}
    // gives traction 5 and a single trailer, 9, at index 0. As rows are added and not replaced,
    // mdfe must arrive with no trailers in it.
    if (veiculos[0] > 0) mdfe.tracao = Veiculo(db, veiculos[0], true);
    for (int i = 1; i < 4; ++i)
        if (veiculos[i] > 0) mdfe.reboques.push_back(Veiculo(db, veiculos[i], false));
}

} // namespace CadVendaTransporte
