/*
 * Builds the search and log statements as text that the caller binds and opens, and does the two
 * writing jobs itself: recording a look-up and importing pending remote rows. Import reads remote
 * rows, shapes their texts with Stored, saves them one by one in the local database and marks them
 * remotely at the end. Nothing is kept between calls; the connections come in as arguments. A
 * refused period throws, while a failed import is reported in its result.
 */
#include "services/office/cadClientesOnlineRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/data/LockRetry.h"
#include "platform/data/MySql.h"
#include "platform/rtl/SysUtils.h"

#include <QRegularExpression>

#include <vector>

namespace cadClientesOnlineRules {

// The filtered form names pBusca three times and the caller sets it once by name; the unfiltered
// form has no parameter at all, so pBusca must not be set for it. The phone column holds digits
// only, so a phone is found by typing its digits without punctuation.
QString ListSql(bool filtered)
{
    QString sql = QStringLiteral("select * from CAD_CLIONLINE");
    if (filtered)
        sql += QStringLiteral(" where udf_CollateBr(CLIONLINE_NOME) like udf_CollateBr(:pBusca) or "
                              "udf_CollateBr(CLIONLINE_RAZAO) like udf_CollateBr(:pBusca) or "
                              "udf_CollateBr(CLIONLINE_BUSCATELEFONE) like udf_CollateBr(:pBusca)");
    return sql + QStringLiteral(" order by CLIONLINE_RAZAO");
}

QString Pattern(const QString& text) { return QLatin1Char('%') + text + QLatin1Char('%'); }

TPeriod ReadPeriod(const QString& from, const QString& to)
{
    // A masked date field left blank still returns its separators, so a blank is recognised by
    // having no digit rather than by being an empty text.
    static const QRegularExpression digit(QStringLiteral("\\d"));
    const bool hasFrom = from.contains(digit), hasTo = to.contains(digit);
    TPeriod p;
    if (!hasFrom && !hasTo) return p;
    // Both ends are parsed once either has a digit, so a single filled date fails on the blank
    // one. Impossible dates such as 31/02/2024 fail too, and Set becomes true only after both have
    // passed.
    p.From = QDate::fromString(from.trimmed(), QStringLiteral("dd/MM/yyyy"));
    p.To = QDate::fromString(to.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!p.From.isValid()) throw rtl::Exception(QStringLiteral("'%1' não é uma data válida").arg(from.trimmed()));
    if (!p.To.isValid()) throw rtl::Exception(QStringLiteral("'%1' não é uma data válida").arg(to.trimmed()));
    p.Set = true;
    return p;
}

// pDe and pAte exist only in the period form and must be bound only then. The key breaks ties
// between look-ups with the same time, which keeps the newest first.
QString LogSql(bool period)
{
    QString sql = QStringLiteral("select * from CAD_CONSULTAS where CLIONLINE_CODIGO = :pCodigo");
    if (period) sql += QStringLiteral(" and CONSULTAS_DATA >= :pDe and CONSULTAS_DATA < :pAte");
    return sql + QStringLiteral(" order by CONSULTAS_DATA desc, CONSULTAS_CODIGO desc");
}

int RecordLookUp(TDatabase& db, int entry, int userCode, const QString& login, const QDateTime& when)
{
    // Kept outside the block so that the key taken inside it can be returned; if the block runs
    // again, the later key replaces the earlier one.
    int code = 0;
    data::RunWithLockRetry(db, QStringLiteral("consulta de cliente online"),
                           data::BusyMessage(QStringLiteral("O cliente")), [&] {
                               // A generator works outside transaction control: an attempt that is
                               // rolled back leaves a gap in the keys, not a duplicate.
                               code = db.QueryValue(QStringLiteral("select gen_id(GEN_CONSULTAS_ID, 1) from "
                                                                   "rdb$database"))
                                          .toInt();
                               db.ExecSQL(QStringLiteral("INSERT INTO CAD_CONSULTAS (CONSULTAS_CODIGO, "
                                                         "CLIONLINE_CODIGO, CONSULTAS_DATA, USUARIOS_CODIGO, "
                                                         "USUARIOS_LOGIN) VALUES (?, ?, ?, ?, ?)"),
                                          {code, entry, when, userCode, login.left(60)});
                               // Raised in the statement, so that two stations recording at once both count.
                               db.ExecSQL(QStringLiteral("UPDATE CAD_CLIONLINE SET CLIONLINE_CONSULTAS = "
                                                         "COALESCE(CLIONLINE_CONSULTAS, 0) + 1 WHERE "
                                                         "CLIONLINE_CODIGO = ?"),
                                          {entry});
                           });
    return code;
}

// The cut comes last because upper case can lengthen a text: "ß" becomes "SS". With width 2, "
// abc " is stored as "AB".
QString Stored(const QString& remote, int width) { return remote.trimmed().toUpper().left(width); }

QString DoneMessage(int count) { return QString::number(count) + QStringLiteral(" Clientes Atualizados!"); }

namespace {

// Shared by the read, the largest code and the final mark, which must agree on what is pending.
// The null test is needed because null <> 'S' is not true in SQL. The parentheses are needed
// because the mark appends "and" conditions, which would otherwise bind to the second half alone
// and leave rows with a null migrou unrestricted.
constexpr const char* kClientesPendentes = "(migrou is null or migrou <> 'S')";

QString ImportCause(const std::exception& e)
{
    auto* r = dynamic_cast<const rtl::Exception*>(&e);
    return r ? r->Message() : QString::fromUtf8(e.what());
}

} // namespace

// Local saves are committed row by row and the remote mark is one statement at the end. If the run
// stops in between, the copied rows stay and are still pending remotely; the next import writes
// them again over the same codes.
TImportResult Import(TDatabase& db, TZConnection& remote, const std::function<void(int, int)>& progress)
{
    TImportResult r;
    try {
        TZSession session(remote);
        TZQuery clientes(&remote);
        clientes.SQL << QStringLiteral("select * from clientes where ") + QLatin1String(kClientesPendentes);
        clientes.Open();
        TZQuery maior(&remote);
        maior.SQL << QStringLiteral("select max(clientes.codigo) as maior from clientes where ") +
                         QLatin1String(kClientesPendentes);
        maior.Open();
        const QVariant largest = maior.FieldValue(QStringLiteral("maior"));

        // Matching on the code makes a repeated import overwrite the entry instead of adding a
        // second one. CLIONLINE_CONSULTAS is not in the list, so the look-up counter survives. The
        // statement is prepared once, and every parameter is set again for each row that is saved,
        // so no value carries over from the row before.
        TQuery save(&db);
        save.SQL.SetText(QStringLiteral(
            "UPDATE OR INSERT INTO CAD_CLIONLINE (CLIONLINE_CODIGO, CLIONLINE_DATA, CLIONLINE_NOME, CLIONLINE_RAZAO, "
            "CLIONLINE_SEGMENTO, CLIONLINE_EMAIL, CLIONLINE_INS_ESTADUAL, CLIONLINE_CNPJ, CLIONLINE_ENDERECO, "
            "CLIONLINE_ESTADO, CLIONLINE_CEP, CLIONLINE_BAIRRO, CLIONLINE_CIDADE, CLIONLINE_TEL1, CLIONLINE_TEL2, "
            "CLIONLINE_TEL3, CLIONLINE_CEL, CLIONLINE_FAX, CLIONLINE_SITE, CLIONLINE_PALAVRA01, CLIONLINE_PALAVRA02, "
            "CLIONLINE_PALAVRA03, CLIONLINE_PALAVRA04, CLIONLINE_PALAVRA05, CLIONLINE_PALAVRA06, CLIONLINE_PALAVRA07, "
            "CLIONLINE_PALAVRA08, CLIONLINE_PALAVRA09, CLIONLINE_PALAVRA10, CLIONLINE_BUSCATELEFONE) VALUES (:pCodigo, "
            ":pData, :pNome, :pRazao, :pSegmento, :pEmail, :pIE, :pCnpj, :pEndereco, :pEstado, :pCep, :pBairro, "
            ":pCidade, :pTel1, :pTel2, :pTel3, :pCel, :pFax, :pSite, :pP01, :pP02, :pP03, :pP04, :pP05, :pP06, :pP07, "
            ":pP08, :pP09, :pP10, :pBusca) MATCHING (CLIONLINE_CODIGO)"));
        save.Prepare();
        std::vector<qint64> failed;
        // Counts the skipped rows as well, so Read can exceed Saved plus Failed: 10 rows with 1
        // nameless and 2 failed give Read 10, Saved 7, Failed 2.
        r.Read = clientes.RecordCount();
        int done = 0;
        for (clientes.First(); !clientes.Eof(); clientes.Next(), ++done) {
            if (progress) progress(done, r.Read);
            auto text = [&clientes](const char* column) { return clientes.AsString(QLatin1String(column)); };
            const QString nome = Stored(text("nome"), 150);
            QString razao = Stored(text("razao"), 150);
            // The fallback goes one way only: a blank razao takes nome, but a blank nome is not
            // filled from razao and the row is skipped.
            if (razao.isEmpty()) razao = nome;
            if (nome.isEmpty() || razao.isEmpty()) continue; // not copied, still marked
            const qint64 codigo = clientes.FieldValue(QStringLiteral("codigo")).toLongLong();
            // A value of any type other than QDateTime is stored below as a null of that type.
            const QVariant data = clientes.FieldValue(QStringLiteral("data"));
            QString busca;
            // Joined without a separator: tel1 "(11) 3333-4444" and cel "99999-0000" give
            // "1133334444999990000". The result is cut to 150 when it is bound.
            for (const char* phone : {"tel1", "tel2", "tel3", "cel", "fax"}) busca += FuncoesU::OnlyDigits(text(phone));
            auto set = [&save](const char* param, const QVariant& v) {
                save.ParamByName(QLatin1String(param)).SetValue(v);
            };
            set("pCodigo", codigo);
            set("pData", data.typeId() == QMetaType::QDateTime ? data : QVariant(QMetaType(QMetaType::QDateTime)));
            set("pNome", nome);
            set("pRazao", razao);
            const struct {
                const char* param;
                const char* column;
                int width;
            } texts[] = {{"pSegmento", "segmento", 255}, {"pEmail", "email", 255},       {"pIE", "ins_estadual", 255},
                         {"pCnpj", "cnpj", 255},         {"pEndereco", "endereco", 255}, {"pEstado", "estado", 255},
                         {"pCep", "cep", 255},           {"pBairro", "bairro", 255},     {"pCidade", "cidade", 255},
                         {"pTel1", "tel1", 255},         {"pTel2", "tel2", 255},         {"pTel3", "tel3", 255},
                         {"pCel", "cel", 255},           {"pFax", "fax", 255},           {"pSite", "site", 255}};
            for (const auto& t : texts) set(t.param, Stored(text(t.column), t.width));
            // The parameter number is padded and the remote column's is not: i = 1 copies palavra1
            // to pP01, i = 10 copies palavra10 to pP10.
            for (int i = 1; i <= 10; ++i)
                save.ParamByName(QStringLiteral("pP%1").arg(i, 2, 10, QLatin1Char('0')))
                    .SetValue(Stored(clientes.AsString(QStringLiteral("palavra%1").arg(i)), 150));
            set("pBusca", busca.left(150));
            // This inner try keeps one bad row from ending the import. Saved is raised after the
            // commit, so a commit that fails counts as Failed.
            try {
                TTransactionGuard tr(&db, QStringLiteral("cliente online"));
                save.ExecSQL();
                tr.Commit();
                ++r.Saved;
            } catch (const std::exception&) {
                // Left unmarked: the next import brings it again.
                failed.push_back(codigo);
                ++r.Failed;
            }
        }
        if (progress) progress(r.Read, r.Read);
        // The maximum over no rows is null: with nothing pending there is nothing to mark.
        if (!largest.isNull()) {
            TZQuery mark(&remote);
            // The upper bound leaves later sign-ups pending: with 9 as the largest code, a row 10
            // that arrives during the import is not marked.
            QString sql = QStringLiteral("update clientes set migrou = 'S' where ") +
                          QLatin1String(kClientesPendentes) + QStringLiteral(" and codigo <= :pCodigo");
            // An empty "in ()" is not valid SQL, so the clause is added only when a save failed.
            // Failed codes 12 and 40 give "not in (:pFalhou0, :pFalhou1)", bound below in the same
            // order.
            if (!failed.empty()) {
                QStringList markers;
                for (size_t i = 0; i < failed.size(); ++i) markers << QStringLiteral(":pFalhou%1").arg(i);
                sql += QStringLiteral(" and codigo not in (") + markers.join(QStringLiteral(", ")) + QLatin1Char(')');
            }
            mark.SQL << sql;
            mark.ParamByName(QStringLiteral("pCodigo")).SetValue(largest);
            for (size_t i = 0; i < failed.size(); ++i)
                mark.ParamByName(QStringLiteral("pFalhou%1").arg(i)).SetValue(failed[i]);
            mark.ExecSQL();
        }
    } catch (const std::exception& e) {
        // Ok stays false, while Read, Saved and Failed keep what was reached before the failure.
        r.Error = ImportCause(e);
        return r;
    }
    r.Ok = true;
    return r;
}

} // namespace cadClientesOnlineRules
