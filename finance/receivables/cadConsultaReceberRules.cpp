/*
 * Turns the console's filter into SQL for the listing and for its totals, and does the arithmetic
 * on the results. BuildListing and BuildSums both take their rows from Conditions and their joins
 * from Sources, so the grid and the totals panel describe the same receivables. Typed values
 * travel as named parameters collected by TBuilder, and Apply binds them once the SQL text is in
 * the query. RunTotals runs the sums twice, for all rows and for the open ones, and ComputeTotals
 * combines them. Soma adds up selected rows in memory, and BuildCustomerSearch builds a separate
 * statement for finding customers.
 */
#include "finance/receivables/cadConsultaReceberRules.h"

#include "catalog/CatalogLike.h"
#include "finance/JoinsRead.h"
#include "finance/receivables/ReceberRules.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/win/Paths.h"

#include <QFile>
#include <QRegularExpression>

namespace ConsultaReceberRules {

using rtl::Currency;
using rtl::TDateTime;

namespace {

// Collects the conditions of a statement with their values as numbered parameters.
class TBuilder {
public:
    // Keeps a reference, so the statement must outlive the builder; parameters land in it as soon
    // as P is called.
    explicit TBuilder(TStatement& st) : st_(st) {}
    // Stores the value and returns its placeholder: the first call gives ":p1", the second ":p2".
    // A caller that needs the value several times keeps the returned text and repeats it, which
    // costs one parameter.
    QString P(const QVariant& v)
    {
        const QString name = QStringLiteral("p%1").arg(++n_);
        st_.Params.append({name, v});
        return QLatin1Char(':') + name;
    }
    // Binds the calendar day without the time, which is why the periods below end with "less than
    // the following day".
    QString D(TDateTime d) { return P(QVariant(rtl::DateTimeToQDate(d))); }
    // Conditions are joined with AND and get no brackets here, so one that contains OR must bring
    // its own or it would swallow its neighbours.
    void Where(const QString& cond) { where_ << cond; }
    QString WhereText() const
    {
        // No condition gives an empty text, not a bare WHERE, so the result can be appended as it
        // is.
        return where_.isEmpty() ? QString() : QStringLiteral("WHERE ") + where_.join(QStringLiteral("\n  AND "));
    }

private:
    TStatement& st_;
    int n_ = 0;
    QStringList where_;
};

// Null counts as zero, so one empty column doesn't turn a whole sum or difference into null.
QString Money(const char* column) { return QStringLiteral("COALESCE(receber.%1, 0)").arg(QLatin1String(column)); }

// True when the trimmed text is a whole number that fits an int, zero and negatives included.
// Empty or other text returns false and leaves 0 in out.
bool Positive(const QString& box, int& out)
{
    bool ok = false;
    out = box.trimmed().toInt(&ok);
    return ok;
}

// An empty result means that the kind has no column of its own; Conditions then adds no period
// through it.
QString DateColumn(TTipoData t)
{
    switch (t) {
    case TTipoData::Venda: return QStringLiteral("receber.DT_VENDA");
    case TTipoData::Vencimento: return QStringLiteral("receber.DT_VENCIMENTO");
    case TTipoData::Recebimento: return QStringLiteral("receber.DT_PGTO");
    case TTipoData::DtCobranca: return QStringLiteral("receber.DT_COBRANCA");
    case TTipoData::DtProgramacao: return QStringLiteral("receber.DT_PROGRAMACAO");
    case TTipoData::VctoCobranca: return QStringLiteral("receber.DT_VENC_COBRANCA");
    // Comes from an outer join, so a period on it also drops the receivables without a boleto row.
    case TTipoData::ImpressBoleto: return QStringLiteral("cad_boleto.BOLETO_DTDOCUMENTO");
    default: return QString();
    }
}

// The programming and boleto printing dates are left out: for them, ticking overdue or to fall due
// adds no comparison with today.
bool ComparesWithToday(TTipoData t)
{
    return t == TTipoData::Vencimento || t == TTipoData::Venda || t == TTipoData::Recebimento ||
           t == TTipoData::DtCobranca || t == TTipoData::VctoCobranca;
}

// Unrounded. The listing shows this value, while the sums wrap it in RoundedInterest.
QString Interest() { return ReceberRules::InterestSql(); }
// The per-row interest as the grid and `Soma` take it: rounded to the cent.
QString RoundedInterest() { return QStringLiteral("ROUND(CAST(%1 AS NUMERIC(18,4)), 2)").arg(Interest()); }

// Joins depend on the filter, and each condition may name only tables joined here. VENDA and
// CAD_BOLETO are joined in every case; VENDAITEM needs one of the two rental branches, and
// CAD_LOCACAOITEM an origin filter.
QString Sources(const TFiltro& f)
{
    const bool cacambas = f.RamoAtividade == QStringLiteral("CAÇAMBAS");
    const bool byNumber = !f.Numero1.trimmed().isEmpty();
    const bool byOrigin = f.CodigoOrigem > 0;
    QStringList s;
    s << QStringLiteral("FROM RECEBER receber")
      // Outer: customer 0 and rows whose customer row is missing are still listed.
      << QStringLiteral("LEFT JOIN CLIENTES clientes ON clientes.COD_CLIENTE = receber.COD_CLIENTE")
      << QStringLiteral("%1 JOIN VENDA venda ON venda.NOTA_FISCAL = receber.NOTA_FISCAL")
             .arg(byNumber && !IsCacambasOuLocacoes(f.RamoAtividade) ? "INNER" : "LEFT");
    // In these branches the first number is looked up on the sale item, so it is VENDAITEM that
    // becomes an inner join and VENDA that stays outer.
    if (IsCacambasOuLocacoes(f.RamoAtividade)) {
        s << QStringLiteral("%1 JOIN VENDAITEM vendaitem ON vendaitem.NOTA_FISCAL = receber.NOTA_FISCAL AND "
                            "vendaitem.COD_VENDAITEM = receber.COD_VENDAITEM")
                 .arg(byNumber ? "INNER" : "LEFT");
        // Skips join the rental even without an origin filter, but as an outer join, so
        // receivables with no rental stay listed. An origin makes it inner.
        if (cacambas || byOrigin)
            s << QStringLiteral(
                     "%1 JOIN CAD_LOCACAO cad_locacao ON cad_locacao.LOCACAO_CODIGO = receber.LOCACAO_CODIGO")
                     .arg(byOrigin ? "INNER" : "LEFT");
    } else if (byOrigin) {
        s << QStringLiteral(
            "INNER JOIN CAD_LOCACAO cad_locacao ON cad_locacao.LOCACAO_CODIGO = receber.LOCACAO_CODIGO");
    }
    // Must follow the CAD_LOCACAO join, whose alias it uses; byOrigin guarantees that join in both
    // branches above.
    if (byOrigin)
        s << QStringLiteral("INNER JOIN CAD_LOCACAOITEM cad_locacaoitem ON cad_locacaoitem.LOCACAO_CODIGO = "
                            "cad_locacao.LOCACAO_CODIGO");
    // USUARIOS is joined four times under different aliases, because one receivable can name a
    // different user for receiving, undoing, deleting and authorising.
    s << QStringLiteral("LEFT JOIN SETORES setores ON setores.COD_SETOR = receber.COD_SETOR")
      << QStringLiteral(
             "LEFT JOIN CAD_TPCOBRANCA cad_tpcobranca ON cad_tpcobranca.TPCOBRANCA_CODIGO = receber.TPCOBRANCA_CODIGO")
      << ReceberRules::JoinJuros() << QStringLiteral("LEFT JOIN USUARIOS urec ON urec.CODIGO = receber.USUARIO_RECEBEU")
      << QStringLiteral("LEFT JOIN USUARIOS udesf ON udesf.CODIGO = receber.USUARIO_DESFEZ")
      << QStringLiteral("LEFT JOIN USUARIOS uexc ON uexc.CODIGO = receber.USUARIO_EXCLUIU")
      << QStringLiteral("LEFT JOIN USUARIOS uaut ON uaut.CODIGO = receber.USUARIO_AUTORIZOU")
      << QStringLiteral("LEFT JOIN CAD_BOLETO cad_boleto ON cad_boleto.BOLETO_CODIGO = receber.BOLETO_CODIGO");
    return s.join(QLatin1Char('\n'));
}

// Rows of the filtered listing; false when a special mode took over.
void Conditions(const TFiltro& f, TBuilder& b, bool& sorted)
{
    // Just the free list and the collection history switch sorting off. The other early returns
    // below keep it on, and every early return skips all the filters after it, the hidden and
    // deleted row rules included.
    sorted = true;
    if (f.CondicaoLivre) {
        sorted = false;
        // An empty list means no rows, not no filter. IN () isn't valid SQL, so a condition that
        // is false for every row stands in for it.
        if (f.CondicaoLivre->isEmpty()) {
            b.Where(QStringLiteral("1 = 0"));
            return;
        }
        QStringList keys;
        // Each key gets its own parameter: three keys give IN (:p1, :p2, :p3).
        for (int k : *f.CondicaoLivre) keys << b.P(k);
        b.Where(QStringLiteral("receber.REC_CODIGO IN (%1)").arg(keys.join(QStringLiteral(", "))));
        return;
    }
    if (f.TipoData == TTipoData::HistCobranca) {
        sorted = false;
        // EXISTS lists a receivable once, however many of its collections fall in the period. C++
        // doesn't fix which D call runs first, so the placeholder names may swap, but each one
        // keeps its own date.
        b.Where(QStringLiteral(
                    "EXISTS (SELECT 1 FROM CAD_COBRANCARECEBER cr JOIN CAD_COBRANCA c ON c.COBRANCA_CODIGO = "
                    "cr.COBRANCA_CODIGO "
                    "WHERE cr.REC_CODIGO = receber.REC_CODIGO AND c.COBRANCA_DTPROX >= %1 AND c.COBRANCA_DTPROX < %2)")
                    .arg(b.D(f.Inicio), b.D(f.Fim + 1)));
        return;
    }
    const QString boleto = QStringLiteral("(receber.BOLETO_CODIGO > 0 OR receber.BOLETO_CODIGOMANUAL > 0)");
    if (f.StatusInvalido) {
        b.Where(boleto);
        // Picks the rows whose received flag and published payment flag contradict each other, in
        // either direction.
        b.Where(QStringLiteral("((receber.BO_RECEBIDA = 'S' AND receber.RECEBER_UPLOAD_PAGO = 'NÃO') OR "
                               "(receber.BO_RECEBIDA = 'N' AND receber.RECEBER_UPLOAD_PAGO = 'SIM'))"));
        return;
    }
    if (f.NaoPublicados) {
        b.Where(
            QStringLiteral(
                "((%1 AND receber.RECEBER_UPLOAD IS NULL) OR (NOT %1 AND COALESCE(receber.RECEBER_UPLOAD, '') <> ''))")
                .arg(boleto));
        return;
    }
    if (f.UltimoRecibo) {
        // Rows paid at exactly the user's latest payment moment are taken as one receipt. If the
        // user has received nothing, MAX is null and no row matches.
        b.Where(QStringLiteral("receber.DT_PGTO = (SELECT MAX(r.DT_PGTO) FROM RECEBER r WHERE r.COD_CLIENTE > 0 AND "
                               "r.USUARIO_RECEBEU = %1)")
                    .arg(b.P(f.UsuarioLogado)));
        return;
    }

    const bool* it = f.Itens;
    // pHoje isn't numbered by the builder: BuildListing and BuildSums append it themselves, and so
    // must any new caller of Conditions. Every comparison in the statement then uses the same day.
    const QString hoje = QStringLiteral("CAST(:pHoje AS DATE)");
    // Hidden rows never show.
    b.Where(QStringLiteral("(receber.STATUS IS NULL OR receber.STATUS <> 'OCULTA')"));
    // Received or to receive, unless receipt numbers are given.
    const QList<qint64> recibos = NumberList(f.Recibo);
    // Both boxes ticked and both unticked add nothing; the condition is needed only when they
    // differ.
    if (recibos.isEmpty() && it[Recebidas] != it[AReceber])
        b.Where(it[Recebidas] ? QStringLiteral("receber.BO_RECEBIDA = 'S'")
                              : QStringLiteral("receber.BO_RECEBIDA = 'N'"));
    // The period on the chosen date: overdue, to fall due, or any.
    const QString col = DateColumn(f.TipoData);
    // The reference due date comes from ReceberRules, and the overdue tests use it in place of the
    // plain DT_VENCIMENTO column.
    const QString ref = QStringLiteral("CAST(%1 AS DATE)").arg(ReceberRules::ReferenceDueDateSql());
    // A zero start date means that no period was given, whatever the end date holds.
    const bool filled = f.Inicio != 0;
    if (f.TipoData != TTipoData::Exclusao && !col.isEmpty()) {
        // Covers whole days, times included, by stopping before the day after the end. With 10
        // March as start and no end, it asks for >= 10 March and < 11 March, a single day.
        auto range = [&](const QString& c) {
            b.Where(QStringLiteral("%1 >= %2").arg(c, b.D(f.Inicio)));
            b.Where(QStringLiteral("%1 < %2").arg(c, b.D((f.Fim != 0 ? f.Fim : f.Inicio) + 1)));
        };
        const QString colToday =
            f.TipoData == TTipoData::Vencimento ? ref : QStringLiteral("CAST(%1 AS DATE)").arg(col);
        // With overdue and to fall due both ticked, the period alone limits the rows, and without
        // a period there is no date condition at all.
        if (it[Vencidas]) {
            if (filled) {
                range(col);
                // The cut at today is made on the reference due date even when the period runs on
                // another date, such as the sale.
                if (!it[AVencer]) b.Where(QStringLiteral("%1 <= %2").arg(ref, hoje));
            } else if (!it[AVencer] && ComparesWithToday(f.TipoData)) {
                b.Where(QStringLiteral("%1 <= %2").arg(colToday, hoje));
            }
        } else if (it[AVencer]) {
            // To fall due starts tomorrow: if today is 15 March, a row due on the 15th counts as
            // overdue through <= and one due on the 16th comes in here through >.
            if (ComparesWithToday(f.TipoData)) {
                if (filled) {
                    range(col);
                    b.Where(QStringLiteral("CAST(%1 AS DATE) > %2").arg(col, hoje));
                } else {
                    b.Where(QStringLiteral("%1 > %2").arg(colToday, hoje));
                }
            }
        } else if (!it[Recebidas] && !it[AReceber] && filled &&
                   (f.TipoData == TTipoData::Vencimento || f.TipoData == TTipoData::Venda ||
                    f.TipoData == TTipoData::Recebimento)) {
            // With none of the four status boxes ticked, a filled period still applies, but for
            // these three dates only.
            range(col);
        }
    }
    // Deleted in the period, by their date of deletion.
    if (f.TipoData == TTipoData::Exclusao && filled) {
        // Both bounds are used twice, since the deletion may be recorded on the receivable or on
        // its sale. As above, a missing end date means the start day alone.
        const QString a = b.D(f.Inicio), z = b.D((f.Fim != 0 ? f.Fim : f.Inicio) + 1);
        b.Where(QStringLiteral("((receber.REC_DTEXCLUSAO >= %1 AND receber.REC_DTEXCLUSAO < %2) OR "
                               "(venda.NOTA_DTEXCLUSAO >= %1 AND venda.NOTA_DTEXCLUSAO < %2))")
                    .arg(a, z));
    }
    // Boletos and receipts, unless ticked.
    if (!it[ComBoleto])
        b.Where(QStringLiteral("NOT (COALESCE(receber.BOLETO_CODIGO, 0) > 0 OR COALESCE(venda.BOLETO, '') = 'S')"));
    // COALESCE keeps the rows without a receipt: comparing null with 0 gives neither true nor
    // false, and they would vanish from the list.
    if (!it[ReciboNormal]) b.Where(QStringLiteral("COALESCE(receber.RECIBO, 0) <= 0"));
    if (!it[ReciboFiscal]) b.Where(QStringLiteral("COALESCE(receber.RECIBO_FISCAL, 0) <= 0"));
    // The deleted rows, or the others.
    if (it[Excluidos]) b.Where(QStringLiteral("(receber.USUARIO_EXCLUIU IS NOT NULL OR venda.EXCLUIDO IS NOT NULL)"));
    else b.Where(QStringLiteral("(receber.USUARIO_EXCLUIU IS NULL AND venda.EXCLUIDO IS NULL)"));
    // The numbers typed: service order, invoice, NFS-e or the issuer's number.
    int n1 = 0, n2 = 0;
    const bool has1 = Positive(f.Numero1, n1), has2 = Positive(f.Numero2, n2);
    // The two boxes change meaning with the line of business. Here the first is the item's service
    // order and the second searches three number columns; in the other branch the first searches
    // those three and the second the issuer's number.
    if (IsCacambasOuLocacoes(f.RamoAtividade)) {
        if (has1) b.Where(QStringLiteral("vendaitem.VENDAITEM_OS = %1").arg(b.P(n1)));
        if (has2) {
            const QString v = b.P(n2);
            b.Where(QStringLiteral("(receber.NF = %1 OR receber.NR_OS = %1 OR receber.NFSE_NR = %1)").arg(v));
        }
    } else {
        if (has1) {
            const QString v = b.P(n1);
            b.Where(QStringLiteral("(receber.NF = %1 OR receber.NFSE_NR = %1 OR receber.NR_OS = %1)").arg(v));
        }
        if (has2) {
            // Bound as text made from the parsed number, so "0123" is searched as "123".
            const QString v = b.P(QString::number(n2));
            b.Where(QStringLiteral("(venda.NF_EMISSOR = %1 OR venda.NF_EMISSOR2 = %1)").arg(v));
        }
    }
    // NFS-e rows, archived rows and the rows of a return file.
    if (f.Nfse) b.Where(QStringLiteral("(receber.NFSE_NR > 0 OR receber.ID_RESIDUO > 0 OR receber.RESIDUO > 0)"));
    // Archived and current rows are never listed together; null is what marks a row as not
    // archived.
    b.Where(f.Arquivadas ? QStringLiteral("receber.REC_ARQUIVADA = 'S'")
                         : QStringLiteral("receber.REC_ARQUIVADA IS NULL"));
    if (!f.ArquivoRetorno.trimmed().isEmpty()) {
        b.Where(QStringLiteral("receber.ARQUIVORETORNO = %1").arg(b.P(f.ArquivoRetorno.trimmed())));
        // The account narrows a return file and has no effect without a file name.
        if (f.ContaRetorno > 0) b.Where(QStringLiteral("receber.COD_CONTA_BOLETO = %1").arg(b.P(f.ContaRetorno)));
    }
    // Skips and rentals: only what was withdrawn, unless asked.
    if (!f.NaoRetiradas && IsCacambasOuLocacoes(f.RamoAtividade))
        b.Where(QStringLiteral(
            "(venda.BO_ORCAMENTO = 'N' OR venda.NOTA_FISCAL IS NULL OR vendaitem.HORA_PASSOURETIRAR IS NOT NULL)"));
    // Receipt and boleto numbers: one parameter per number.
    if (!recibos.isEmpty()) {
        // Each number may match either receipt series. The outer brackets hold the OR chain
        // together, and the test for an empty list prevents an empty pair of brackets.
        QStringList ors;
        for (qint64 r : recibos) {
            const QString v = b.P(r);
            ors << QStringLiteral("receber.RECIBO = %1 OR receber.RECIBO_FISCAL = %1").arg(v);
        }
        b.Where(QLatin1Char('(') + ors.join(QStringLiteral(" OR ")) + QLatin1Char(')'));
    }
    const QList<qint64> boletos = NumberList(f.Boleto);
    if (!boletos.isEmpty()) {
        // Boleto numbers match by their beginning: 123 finds 123 and also 1234. They are compared
        // as text for that reason.
        QStringList ors;
        for (qint64 n : boletos)
            ors << QStringLiteral("CAST(receber.REC_NRBOLETO AS VARCHAR(20)) STARTING WITH %1")
                       .arg(b.P(QString::number(n)));
        b.Where(QLatin1Char('(') + ors.join(QStringLiteral(" OR ")) + QLatin1Char(')'));
    }
    // Part of the description.
    if (!f.Descricao.trimmed().isEmpty())
        b.Where(
            QStringLiteral("udf_CollateBr(receber.DESCRICAO) LIKE udf_CollateBr(%1) ESCAPE '\\'")
                .arg(b.P(QLatin1Char('%') + catalog::LikeEscaped(f.Descricao.trimmed().left(60)) + QLatin1Char('%'))));
    // The customer (with the members of its agreement) and the user.
    if (f.Cliente) {
        // One parameter serves both comparisons, the customer's own code and the agreement code of
        // its members.
        const QString v = b.P(*f.Cliente);
        b.Where(f.Conveniados ? QStringLiteral("(receber.COD_CLIENTE = %1 OR clientes.CLI_CODIGO_CONVENIO = %1)").arg(v)
                              : QStringLiteral("receber.COD_CLIENTE = %1").arg(v));
    }
    if (f.Usuario) {
        // The user who received the row decides; USUARIO_CODIGO counts only while nobody has
        // received it.
        const QString v = b.P(*f.Usuario);
        b.Where(
            QStringLiteral(
                "((receber.USUARIO_RECEBEU IS NULL AND receber.USUARIO_CODIGO = %1) OR receber.USUARIO_RECEBEU = %1)")
                .arg(v));
    }
    // The collection type typed by hand.
    if (f.TipoCobrancaManual == QStringLiteral("EM BRANCO"))
        b.Where(QStringLiteral("(receber.REC_COBRANCA IS NULL AND receber.TPCOBRANCA_CODIGO IS NULL)"));
    else if (!f.TipoCobrancaManual.isEmpty())
        b.Where(
            QStringLiteral(
                "((receber.TPCOBRANCA_CODIGO IS NULL AND receber.REC_COBRANCA = %1) OR receber.TPCOBRANCA_CODIGO = %2)")
                .arg(b.P(f.TipoCobrancaManual), b.P(f.TipoCobrancaManualCodigo)));
    // Seller, customer group, company, boleto status, customer's collection type, department.
    if (f.Funcionario) {
        // A row matches through the seller of its sale or through the employee assigned to its
        // customer.
        const QString v = b.P(*f.Funcionario);
        b.Where(QStringLiteral("(venda.COD_FUNCIONARIO_VENDEDOR = %1 OR clientes.COD_FUNCIONARIO = %1)").arg(v));
    }
    if (f.GrupoCliente) b.Where(QStringLiteral("clientes.GRUPOCLI_CODIGO = %1").arg(b.P(*f.GrupoCliente)));
    // Zero is a valid company here and a negative code means all of them, unlike the contract and
    // origin codes, where zero also means no filter.
    if (f.CodigoEmpresa >= 0) b.Where(QStringLiteral("receber.CD_EMPRESA = %1").arg(b.P(f.CodigoEmpresa)));
    // This entry stands for a boleto whose status is still null, so it can't be compared with the
    // column like the others. Testing BOLETO_CODIGO keeps out rows that have no boleto at all.
    if (f.TipoRetornoBoleto == QStringLiteral("01-AGUARDANDO RESPOSTA DO BANCO"))
        b.Where(QStringLiteral("(cad_boleto.BOLETO_CODIGO IS NOT NULL AND cad_boleto.BOLETO_STATUS IS NULL)"));
    else if (!f.TipoRetornoBoleto.isEmpty())
        b.Where(QStringLiteral("cad_boleto.BOLETO_STATUS = %1").arg(b.P(f.TipoRetornoBoleto)));
    if (!f.TipoCobrancaCliente.isEmpty())
        b.Where(QStringLiteral("clientes.CLI_TIPOCOBRANCA = %1").arg(b.P(f.TipoCobrancaCliente)));
    if (f.Departamento) b.Where(QStringLiteral("receber.COD_DEPARTAMENTO = %1").arg(b.P(*f.Departamento)));
    // Service orders, monthly members, accounts without an order, sales, exchanges.
    if (f.SomenteOS) b.Where(QStringLiteral("receber.STATUS = 'OS'"));
    if (f.ApenasMensalistas) b.Where(QStringLiteral("receber.MENSALISTA = 'S'"));
    // Takes rows that carry a sale or rental code whose sale and rental records don't exist.
    if (f.ContasSemOS)
        b.Where(QStringLiteral(
            "(venda.NOTA_FISCAL IS NULL AND NOT EXISTS (SELECT 1 FROM CAD_LOCACAO l WHERE l.LOCACAO_CODIGO = "
            "receber.LOCACAO_CODIGO) "
            "AND COALESCE(receber.COD_SETOR, 0) <> -14 AND (receber.NOTA_FISCAL > 0 OR receber.LOCACAO_CODIGO > 0))"));
    // The date test also removes receivables without a sale, which the payment form test alone
    // would let through because COALESCE turns their null into an empty text.
    if (f.Vendas)
        b.Where(QStringLiteral(
            "(COALESCE(venda.NOTA_FORMAPGTO, '') NOT IN ('OUTRO', 'APRAZO') AND venda.DT_LCTO IS NOT NULL)"));
    if (f.Permutas) b.Where(QStringLiteral("receber.DESCRICAO = 'PERMUTA'"));
    // Receipt, contract, active customers, origin, deposits.
    if (f.CodigoRecto) b.Where(QStringLiteral("receber.RECTO_CODIGO = %1").arg(b.P(*f.CodigoRecto)));
    if (f.CodigoContrato > 0) b.Where(QStringLiteral("receber.CONTRATOCLUB_CODIGO = %1").arg(b.P(f.CodigoContrato)));
    if (f.SomenteAtivos) b.Where(QStringLiteral("clientes.CLI_STATUS = 'ATIVO'"));
    if (f.CodigoOrigem > 0) b.Where(QStringLiteral("cad_locacaoitem.ORIGEM_CODIGO = %1").arg(b.P(f.CodigoOrigem)));
    if (f.Depositos)
        b.Where(QStringLiteral("(receber.BANDEIRA = 'DEPÓSITO' OR receber.DESCRICAO STARTING WITH 'DEPÓSITO')"));
    // The collection types ticked.
    if (!f.TiposSelecionados.isEmpty()) {
        // The ticked types are alternatives. "EM BRANCO" has no description to compare, so it
        // becomes a test for both type columns being null.
        QStringList ors;
        for (const QString& t : f.TiposSelecionados) {
            if (t == QStringLiteral("EM BRANCO"))
                ors << QStringLiteral("(receber.TPCOBRANCA_CODIGO IS NULL AND receber.REC_COBRANCA IS NULL)");
            else ors << QStringLiteral("cad_tpcobranca.TPCOBRANCA_DESCRICAO = %1").arg(b.P(t));
        }
        b.Where(QLatin1Char('(') + ors.join(QStringLiteral(" OR ")) + QLatin1Char(')'));
    }
    // Approved deferred sales, no quote of an NF-e alone, cards.
    if (f.AprovarAprazo) b.Where(QStringLiteral("(venda.VENDA_APROVADO = 'S' OR venda.VENDA_APROVADO IS NULL)"));
    // Applied on every ordinary listing. A receivable without a sale passes through the first
    // half, as the outer join leaves NOTA_SONFE null.
    b.Where(QStringLiteral("(venda.NOTA_SONFE IS NULL OR venda.BO_ORCAMENTO = 'N')"));
    if (f.Cartao) b.Where(QStringLiteral("receber.NR_CARTAO > 0"));
    // Boletos and direct debits waiting for their remittance.
    if (f.RemessaPendente)
        b.Where(QStringLiteral("(COALESCE(cad_boleto.BOLETO_REMESSA, '') = '' AND cad_boleto.COD_CONTAS_EMPRESA = %1)")
                    .arg(b.P(f.ContaRemessa)));
    if (f.DebitoPendente)
        b.Where(QStringLiteral("(receber.REC_DEBAUTO = 1 AND COALESCE(receber.REC_DEBAUTO_REMESSA, 0) = 0)"));
    // Direct debits and the other accounts, unless ticked.
    if (!it[ComDebAut]) b.Where(QStringLiteral("COALESCE(receber.REC_DEBAUTO, 0) <= 0"));
    // Unticked, it keeps the rows that have a direct debit, a boleto or a receipt of either
    // series, and drops the rest.
    if (!it[DemaisContas])
        b.Where(QStringLiteral("(COALESCE(receber.REC_DEBAUTO, 0) > 0 OR COALESCE(receber.BOLETO_CODIGO, 0) > 0 OR "
                               "COALESCE(receber.RECIBO, 0) > 0 OR COALESCE(receber.RECIBO_FISCAL, 0) > 0)"));
}

// The chosen column comes first and the date kind supplies the tie-breakers. Sorting by NF on due
// dates gives nf, receber.COD_CLIENTE, receber.PARCELA and so on, which keeps instalments in
// order.
QString SortClause(const TFiltro& f)
{
    QString by;
    switch (f.TipoData) {
    case TTipoData::Vencimento: by = QStringLiteral("receber.COD_CLIENTE"); break;
    case TTipoData::Venda: by = QStringLiteral("clientes.NOME_RAZAO, receber.DT_VENDA"); break;
    case TTipoData::Recebimento:
    case TTipoData::DtCobranca:
    case TTipoData::VctoCobranca: by = QStringLiteral("clientes.NOME_RAZAO, receber.DT_PGTO"); break;
    default: by = QStringLiteral("clientes.NOME_RAZAO, receber.DT_VENCIMENTO"); break;
    }
    return QStringLiteral("ORDER BY %1, %2, receber.PARCELA, receber.SUBPARCELA, receber.NF, receber.BO_RECEBIDA")
        .arg(SortColumn(f.CampoOrdem), by);
}

} // namespace

// Splits on any white space and drops what isn't a whole number: "12 abc 34" gives 12 and 34. Text
// with no number at all gives an empty list, which Conditions treats as no filter.
QList<qint64> NumberList(const QString& text)
{
    QList<qint64> out;
    for (const QString& part : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 v = part.toLongLong(&ok);
        if (ok) out << v;
    }
    return out;
}

// Ends a non-empty list with one blank, so that a number appended next stays separate; NumberList
// ignores that blank.
QString NormalizeNumberList(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? QString() : t + QLatin1Char(' ');
}

// One month on, less a day: 1 March gives 31 March and 10 March gives 9 April.
TDateTime EndOfPeriod(TDateTime start) { return rtl::IncMonth(start, 1) - 1; }

// Reads the code before the first hyphen: "123-NOME" gives 123. No value means no customer was
// chosen, which differs from customer 0, a code the filter does search for.
std::optional<int> CustomerOfBox(const QString& box)
{
    bool ok = false;
    const int v = box.section(QLatin1Char('-'), 0, 0).trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return v;
}

// Compares exactly, accents and capitals included, and decides both the joins in Sources and the
// conditions that read VENDAITEM; the two must agree.
bool IsCacambasOuLocacoes(const QString& ramo)
{
    return ramo == QStringLiteral("CAÇAMBAS") || ramo == QStringLiteral("LOCAÇÕES");
}

// A column name can't be a bound parameter and goes into the SQL as text, so nothing but names
// from this list or the fixed answers below gets through.
QString SortColumn(const QString& campoOrdem)
{
    static const QStringList allowed{
        "DT_VENCIMENTO", "DT_VENDA",     "DT_PGTO",    "DT_COBRANCA", "DT_PROGRAMACAO", "DT_VENC_COBRANCA",
        "COD_CLIENTE",   "PARCELA",      "VL_PARCELA", "VL_DESCONTO", "DESCRICAO",      "RECIBO",
        "RECIBO_FISCAL", "REC_NRBOLETO", "NFSE_NR",    "NR_OS",       "REC_CODIGO"};
    QString c = campoOrdem.trimmed().toUpper();
    // Removes the eight characters of the prefix before the lookup: "receber.nr_os" becomes NR_OS
    // and comes back as receber.NR_OS.
    if (c.startsWith(QStringLiteral("RECEBER."))) c = c.mid(8);
    // Left without a table because it is the alias that BuildListing computes, not the column of
    // RECEBER.
    if (c == QStringLiteral("NF")) return QStringLiteral("nf");
    if (c == QStringLiteral("NOME_RAZAO")) return QStringLiteral("clientes.NOME_RAZAO");
    // The print's sorts: the customer, then the number or the sale date.
    if (c == QStringLiteral("NOME_RAZAO,NF")) return QStringLiteral("clientes.NOME_RAZAO, nf");
    if (c == QStringLiteral("NOME_RAZAO,DT_VENDA")) return QStringLiteral("clientes.NOME_RAZAO, receber.DT_VENDA");
    // Unknown or empty input falls back to the due date, so the ORDER BY never lacks its first
    // column.
    return allowed.contains(c) ? QStringLiteral("receber.") + c : QStringLiteral("receber.DT_VENCIMENTO");
}

TStatement BuildListing(const TFiltro& f)
{
    TStatement st;
    TBuilder b(st);
    bool sorted = true;
    // Must run before WhereText is read below, since it fills the builder and the parameters and
    // sets sorted.
    Conditions(f, b, sorted);
    const bool cacambas = f.RamoAtividade == QStringLiteral("CAÇAMBAS");
    QStringList sel;
    // The aliases in this list are the field names by which the grid's query is read, so renaming
    // one affects its readers.
    sel << QStringLiteral("receber.*")
        << QStringLiteral("%1 AS vl_parcela_restante").arg(ReceberRules::ShownRemainingSql())
        << QStringLiteral("%1 AS vl_divida").arg(ReceberRules::DebtSql())
        << QStringLiteral("%1 AS vl_recebido").arg(ReceberRules::ReceivedAmountSql())
        << QStringLiteral("%1 AS vl_juros_calc").arg(Interest())
        << QStringLiteral("COALESCE(receber.RECEBER_NRPARCELAS, 1) AS totparcelas")
        << QStringLiteral("COALESCE(receber.NF, venda.NF) AS nr_venda")
        << QStringLiteral("CASE WHEN receber.BOLETO_CODIGOMANUAL > 0 THEN receber.BOLETO_CODIGOMANUAL ELSE "
                          "receber.REC_NRBOLETO END AS rec_nrboleto_lista")
        << QStringLiteral("CASE WHEN receber.TPCOBRANCA_CODIGO IS NOT NULL THEN cad_tpcobranca.TPCOBRANCA_DESCRICAO "
                          "ELSE receber.REC_COBRANCA END AS rec_cobranca_lista")
        << QStringLiteral("clientes.NOME_RAZAO, %1 AS cli_fantasia").arg(ReceberRules::DisplayNameSql())
        // Marks of the observations the console's hint shows.
        << QStringLiteral("IIF(clientes.OBSERVACAO IS NULL, '', '*') AS obs_fixa")
        << QStringLiteral(
               "IIF(COALESCE((SELECT FIRST 1 vi.VENDAITEM_OBSERVACAO FROM VENDAITEM vi WHERE vi.NOTA_FISCAL = "
               "receber.NOTA_FISCAL AND vi.COD_VENDAITEM = receber.COD_VENDAITEM), '') = '', '', '*') AS obs_item")
        << QStringLiteral(
               "COALESCE(clientes.CELULAR, clientes.TELEFONE_RESIDENCIAL) AS cli_telefone, clientes.EMAIL AS cli_email")
        << QStringLiteral("urec.LOGIN AS login_recebeu, udesf.LOGIN AS login_desfez, uexc.LOGIN AS login_excluiu, "
                          "uaut.LOGIN AS login_autorizou")
        << QStringLiteral("setores.SETOR AS grupo, venda.STATUS_NOTA AS venda_status_nota")
        << QStringLiteral("cad_boleto.BOLETO_VLDOCUMENTO, cad_boleto.BOLETO_DTDOCUMENTO, cad_boleto.BOLETO_STATUS, "
                          "cad_boleto.BOLETO_LINHADIGITAVEL, cad_boleto.BOLETO_EMAILENVIADO")
        << (cacambas ? QStringLiteral("COALESCE(vendaitem.VENDAITEM_OS, receber.NF) AS nf")
                     : QStringLiteral("COALESCE(venda.NF_EMISSOR2, venda.NF_EMISSOR, CAST(receber.NF AS VARCHAR(20)), "
                                      "CAST(venda.NF AS VARCHAR(20))) AS nf"));
    st.Sql = QStringLiteral("SELECT ") + sel.join(QStringLiteral(",\n  ")) + QLatin1Char('\n') + Sources(f) +
             QLatin1Char('\n') + b.WhereText();
    // The free list and the collection history go out without an ORDER BY.
    if (sorted) st.Sql += QLatin1Char('\n') + SortClause(f);
    st.Params.append({QStringLiteral("pHoje"), QVariant(rtl::DateTimeToQDate(f.Hoje))});
    return st;
}

// With openOnly the same filter is narrowed to rows not yet received. Sums need no order, so the
// sorted flag is ignored.
TStatement BuildSums(const TFiltro& f, bool openOnly)
{
    TStatement st;
    TBuilder b(st);
    bool sorted = true;
    Conditions(f, b, sorted);
    if (openOnly) b.Where(QStringLiteral("receber.BO_RECEBIDA = 'N'"));
    // With a parcel of 100, NFS-e value 5, remainder 20 and discount 3, a received row counts 100
    // - 5 = 95 and an open one 100 - 20 + 3 - 5 = 78.
    const QString total =
        QStringLiteral("CASE WHEN receber.BO_RECEBIDA = 'S' THEN %1 - %2 ELSE %1 - %3 + %4 - %2 END")
            .arg(Money("VL_PARCELA"), Money("NFSE_VALOR"), Money("VL_RESTANTE"), Money("VL_DESCONTO"));
    // RunSums reads these sixteen columns by position, so adding, removing or moving one here
    // means renumbering there.
    QStringList sel;
    sel << QStringLiteral("COUNT(*)") << QStringLiteral("COUNT(DISTINCT receber.COD_CLIENTE)")
        << QStringLiteral("SUM(%1)").arg(RoundedInterest()) << QStringLiteral("SUM(%1)").arg(Money("VL_DESCONTO"))
        << QStringLiteral("SUM(%1)").arg(total) << QStringLiteral("SUM(%1)").arg(Money("VL_REC_DINHEIRO"))
        << QStringLiteral("SUM(%1)").arg(Money("VL_REC_CHEQUE"))
        << QStringLiteral("SUM(%1 + %2 + %3)")
               .arg(Money("VL_REC_BANCO"), Money("VL_CARTAO_CREDITO"), Money("VL_REC_DEPOSITO"))
        << QStringLiteral("SUM(%1)").arg(Money("VL_TROCO_BANCO"))
        << QStringLiteral("SUM(%1)").arg(Money("VL_TROCO_CHEQUE"))
        << QStringLiteral("SUM(%1)").arg(Money("VL_TROCO_DINHEIRO"))
        << QStringLiteral("SUM(%1)").arg(Money("VL_RESTANTE")) << QStringLiteral("SUM(%1)").arg(Money("VL_REC_BOLETO"))
        << QStringLiteral("SUM(%1)").arg(Money("VL_REC_CREDCLI"))
        << QStringLiteral("SUM(%1)").arg(Money("VL_REC_BANCO"))
        << QStringLiteral("SUM(%1)").arg(Money("VL_CARTAO_CREDITO"));
    // Every outer join of Sources meets a unique key: the sums join only what they read.
    const QString select = QStringLiteral("SELECT ") + sel.join(QStringLiteral(",\n  ")) + QLatin1Char('\n');
    // JoinsRead is given the select list together with the conditions, because a table may be
    // needed by either of them.
    st.Sql = select + finance::JoinsRead(Sources(f), select + b.WhereText()) + b.WhereText();
    st.Params.append({QStringLiteral("pHoje"), QVariant(rtl::DateTimeToQDate(f.Hoje))});
    return st;
}

// The SQL text goes in first, as the parameters are looked up by name in the query that holds it.
void Apply(const TStatement& st, TQuery& q)
{
    q.SQL.Clear();
    q.SQL.Add(st.Sql);
    for (const auto& [name, value] : st.Params) {
        TParam& p = q.ParamByName(name);
        // Keys and dates are bound with their own types. Any other kind of value ends up as text,
        // so a new kind such as a decimal needs its own case.
        switch (value.typeId()) {
        case QMetaType::Int: p.SetAsInteger(value.toInt()); break;
        case QMetaType::LongLong: p.SetAsLargeInt(value.toLongLong()); break;
        case QMetaType::QDate: p.SetAsDate(rtl::QDateToDateTime(value.toDate())); break;
        default: p.SetAsString(value.toString()); break;
        }
    }
}

// Writes the SQL with its placeholders, without the values. Each call replaces the previous text,
// and a file that can't be opened is skipped silently, so the search itself isn't held up.
void WriteStatementFile(const TStatement& st)
{
    QFile f(win::MapFileForWriting(QStringLiteral("c:\\rivurudi\\busca.txt")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    f.write(st.Sql.toUtf8() + '\n');
}

TSomas RunSums(TDatabase& db, const TStatement& st)
{
    TQuery q(&db);
    Apply(st, q);
    q.Open();
    TSomas s;
    // Over no rows SUM returns null while COUNT returns 0, so an empty listing comes out as zeros
    // throughout.
    auto c = [&](int i) { return q.Fields(i)->IsNull() ? Currency() : Currency(q.Fields(i)->AsFloat()); };
    s.Linhas = q.Fields(0)->AsInteger();
    s.Clientes = q.Fields(1)->AsInteger();
    s.Juros = c(2);
    s.Desconto = c(3);
    s.Total = c(4);
    s.Dinheiro = c(5);
    s.Cheque = c(6);
    s.CartoesDeposito = c(7);
    s.TrocoBanco = c(8);
    s.TrocoCheque = c(9);
    s.TrocoDinheiro = c(10);
    s.Restante = c(11);
    s.Boleto = c(12);
    s.Credito = c(13);
    // This and the credit card sum are already contained in CartoesDeposito; adding them to it
    // would count them twice.
    s.Debito = c(14);
    s.CartaoCredito = c(15);
    return s;
}

// Both arguments must come from the same filter, the second narrowed to open rows: Bruto is taken
// from the open rows and everything else from all of them.
TTotais ComputeTotals(const TSomas& all, const TSomas& open)
{
    TTotais t;
    t.Contas = all.Linhas;
    t.Clientes = all.Clientes;
    t.Total = all.Total;
    t.Juros = all.Juros;
    t.Desc = all.Desconto;
    // Change given back is taken off what came in: a cheque of 50 and cash of 60 with 10 of cash
    // change make 100 received.
    t.Recebidos = all.Cheque + all.Boleto + all.Dinheiro + all.CartoesDeposito - all.TrocoBanco - all.TrocoCheque -
                  all.TrocoDinheiro;
    // Continuing with 100 received, a total of 300, interest of 6 and discount of 2 leave 300 + 6
    // - 100 - 2 = 204.
    t.Liqui = all.Total + all.Juros - t.Recebidos - all.Desconto;
    t.Bruto = open.Total - open.Boleto;
    t.CartaoDeb = all.Debito;
    t.CartaoCred = all.CartaoCredito;
    t.TotCartao = all.Debito + all.CartaoCredito;
    t.Cheque = all.Cheque;
    return t;
}

// Runs two separate queries, so a payment recorded between them can show in one and not in the
// other.
TTotais RunTotals(TDatabase& db, const TFiltro& f)
{
    return ComputeTotals(RunSums(db, BuildSums(f, false)), RunSums(db, BuildSums(f, true)));
}

// Adds up the selected rows without touching the database; an empty selection gives zeros.
TSelecionados Soma(const QList<TLinhaSelecionada>& rows)
{
    TSelecionados s;
    for (const TLinhaSelecionada& r : rows) {
        // Rounded per row before adding, as RoundedInterest does in SQL. Three rows of 0.334 give
        // 0.99, whereas rounding their sum would give 1.00 and differ from the totals panel.
        const Currency juros(rtl::RoundCents(r.VlJuros));
        s.Liqui += Currency(r.VlDivida) - Currency(r.VlRecebido) + juros;
        s.Juros += juros;
        s.Desc += Currency(rtl::RoundCents(r.VlDesconto));
        s.Recebidos += Currency(rtl::RoundCents(r.VlRecebido));
    }
    // Works back to the sum of the debts: a debt of 100 with 30 received and 2 interest has Liqui
    // 72, and 72 + 30 - 2 = 100.
    s.Bruto = s.Liqui + s.Recebidos - s.Juros;
    return s;
}

// Text made only of digits is looked up as a customer code and nothing else; other text searches
// names, phones, document and member card together. Blank text adds no search and lists every
// active customer.
TStatement BuildCustomerSearch(const QString& text, bool inicia)
{
    TStatement st;
    TBuilder b(st);
    const QString t = text.trimmed();
    static const QRegularExpression digitsOnly(QStringLiteral("^[0-9]+$"));
    if (!t.isEmpty() && digitsOnly.match(t).hasMatch()) {
        // Nine digits always fit an int, so a longer entry is cut and still converts: 12345678901
        // is searched as 123456789.
        b.Where(QStringLiteral("clientes.COD_CLIENTE = %1").arg(b.P(t.left(9).toInt())));
    } else if (!t.isEmpty()) {
        // With inicia the text must begin the name; otherwise a leading % finds it anywhere.
        // LikeEscaped is applied to the typed part alone, so that the % signs added here keep
        // working as wildcards.
        const QString name =
            b.P((inicia ? QString() : QStringLiteral("%")) + catalog::LikeEscaped(t.left(98)) + QLatin1Char('%'));
        // The cut is one character shorter when there are two wildcards, 18 + 2 against 19 + 1, so
        // both patterns hold 20 characters before escaping.
        const QString phone = b.P(inicia ? catalog::LikeEscaped(t.left(19)) + QLatin1Char('%')
                                         : QLatin1Char('%') + catalog::LikeEscaped(t.left(18)) + QLatin1Char('%'));
        QStringList ors{
            QStringLiteral("udf_CollateBr(clientes.NOME_RAZAO) LIKE udf_CollateBr(%1) ESCAPE '\\'").arg(name),
            QStringLiteral("udf_CollateBr(clientes.FANTASIA) LIKE udf_CollateBr(%1) ESCAPE '\\'").arg(name),
            QStringLiteral("clientes.TELEFONE_RESIDENCIAL LIKE %1 ESCAPE '\\'").arg(phone),
            QStringLiteral("clientes.CELULAR LIKE %1 ESCAPE '\\'").arg(phone),
            QStringLiteral("clientes.CPF_CNPJ LIKE %1 ESCAPE '\\'").arg(phone)};
        // A member card's number: the digits of the text.
        QString digits;
        for (QChar c : t)
            if (c.isDigit()) digits += c;
        // A text without digits leaves the card test out. Otherwise the digits must equal the
        // whole card number: "AB-12 34" looks for 1234.
        if (!digits.isEmpty())
            ors << QStringLiteral(
                       "EXISTS (SELECT 1 FROM CAD_CARTEIRINHA cart WHERE cart.COD_CLIENTE = clientes.COD_CLIENTE "
                       "AND cart.CARTEIRINHA_PASSAPORTE = %1)")
                       .arg(b.P(digits.left(40)));
        b.Where(QLatin1Char('(') + ors.join(QStringLiteral(" OR ")) + QLatin1Char(')'));
    }
    // Stands outside the branches, so a search by exact code doesn't find an inactive customer
    // either.
    b.Where(QStringLiteral("clientes.CLI_STATUS = 'ATIVO'"));
    st.Sql =
        QStringLiteral("SELECT clientes.COD_CLIENTE, clientes.NOME_RAZAO, clientes.FANTASIA, clientes.CLI_CREDITO, "
                       "COALESCE(clientes.CELULAR, clientes.TELEFONE_RESIDENCIAL) AS TELEFONE, clientes.CPF_CNPJ, "
                       "clientes.ENDERECO_RESIDENCIAL, clientes.NR_RESIDENCIAL, clientes.BAIRRO_RESIDENCIAL\n"
                       "FROM CLIENTES clientes\n") +
        b.WhereText() + QStringLiteral("\nORDER BY clientes.NOME_RAZAO");
    return st;
}

} // namespace ConsultaReceberRules
