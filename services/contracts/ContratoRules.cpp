/*
 * Builds the SQL for the contract templates, gathers a customer's data into fifteen texts, and
 * turns a template into a finished, recorded document. Names, typed values and customer texts
 * travel in TSlots arrays, where the same index joins a name to its value. A caller combines them
 * with Pairs and hands the list to Produce, which fills a temporary file, writes the row, moves
 * the file into place and commits, in that order. Apart from the constant placeholder table
 * nothing is kept between calls; the database comes in as an argument.
 */
#include "services/contracts/ContratoRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ContratoRules {

namespace {

// An empty text becomes a null of string type, so an unused slot is stored as NULL and not as an
// empty string.
QVariant TextOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

// A LIKE pattern holding the text literally.
QString Containing(const QString& text)
{
    QString t = text;
    // The backslash is doubled first; done last, it would also double the ones just put before "%"
    // and "_". "10%" becomes "%10\%%", which relies on the escape '\' clause in TemplateSql.
    t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    t.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    t.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + t + QLatin1Char('%');
}

// The two-digit padding has to match the column names: the prefix "CONTRATO_CAMPO" gives
// CONTRATO_CAMPO01 to CONTRATO_CAMPO15. The inserts bind their values in this same order.
QString FieldList(const char* prefix)
{
    QStringList l;
    for (int n = 1; n <= kSlots; ++n)
        l << QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(n, 2, 10, QLatin1Char('0'));
    return l.join(QStringLiteral(", "));
}

} // namespace

// "NOME" with the caret at 4 becomes "(NOME)" with the caret at 5; an empty text with the caret at
// 0 becomes "()" with the caret between the parentheses. Text that already has both is left as it
// is, so the function can run after each keystroke.
QString WrapFieldName(const QString& text, int& caret)
{
    QString t = text;
    if (!t.startsWith(QLatin1Char('('))) {
        t.prepend(QLatin1Char('('));
        ++caret;
    }
    if (!t.endsWith(QLatin1Char(')')) || t.size() == 1) t.append(QLatin1Char(')'));
    caret = std::clamp(caret, 0, int(t.size()));
    return t;
}

// Undoes what WrapFieldName leaves of an erased name; an empty name is what marks a slot as unused
// in Pairs.
QString FieldNameOnExit(const QString& text) { return text == QLatin1String("()") ? QString() : text; }

QString TemplateSql(const QString& search, QVariantList& params)
{
    QString sql =
        QStringLiteral(
            "select CAD_CONTRATO.contrato_id, cad_contrato.contrato_nome, "
            "cast(substring((cad_contrato.contrato_arquivo) from 1 for 250) as varchar(250)) as contrato_arquivo, "
            "%1 from CAD_CONTRATO ")
            .arg(FieldList("CAD_CONTRATO.CONTRATO_CAMPO"));
    // The caller's list is replaced, not extended, so its entries line up with the question marks:
    // one for an id search, two for a text search.
    params.clear();
    // An empty search skips the loop and counts as digits, so its pattern "%%" matches any id.
    // "12" finds the ids 12, 112 and 120, while "12a" goes to the name and path branch.
    bool digits = true;
    for (QChar c : search)
        if (!c.isDigit()) digits = false;
    if (digits) {
        sql += QStringLiteral("where cast(CAD_CONTRATO.contrato_id as varchar(11)) like ? escape '\\'");
        params << Containing(search);
    } else {
        sql += QStringLiteral(
            "where udf_CollateBr(cast(cad_contrato.contrato_nome as varchar(150))) like udf_CollateBr(?) escape '\\' "
            "or udf_CollateBr(cast(substring(cad_contrato.contrato_arquivo from 1 for 250) as varchar(250))) "
            "like udf_CollateBr(?) escape '\\'");
        // The cut comes before the escaping, so it cannot split a backslash from its character.
        // With the two outer "%" signs, 148 and 248 characters make up the 150 and 250 of the
        // casts above.
        params << Containing(search.left(148)) << Containing(search.left(248));
    }
    return sql;
}

int InsertTemplate(TDatabase& db, const TTemplate& t)
{
    // Values and question marks grow together: name, file, then the fields 01 to 15, which is the
    // order of the column list.
    QVariantList p{t.Name, t.File};
    QStringList marks{QStringLiteral("?"), QStringLiteral("?")};
    for (const QString& f : t.Fields) {
        p << TextOrNull(f);
        marks << QStringLiteral("?");
    }
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral("INSERT INTO CAD_CONTRATO (CONTRATO_NOME, CONTRATO_ARQUIVO, %1) VALUES (%2) "
                                 "RETURNING CONTRATO_ID")
                      .arg(FieldList("CONTRATO_CAMPO"), marks.join(QStringLiteral(", "))));
    for (int i = 0; i < p.size(); ++i) q.Params()[i].SetValue(p[i]);
    // Opened like a query because RETURNING delivers the new id as a row.
    q.Open();
    return q.Fields(0)->AsInteger();
}

void UpdateTemplate(TDatabase& db, int id, const TTemplate& t)
{
    QStringList sets{QStringLiteral("CONTRATO_NOME = ?"), QStringLiteral("CONTRATO_ARQUIVO = ?")};
    QVariantList p{t.Name, t.File};
    for (int n = 0; n < kSlots; ++n) {
        sets << QStringLiteral("CONTRATO_CAMPO%1 = ?").arg(n + 1, 2, 10, QLatin1Char('0'));
        p << TextOrNull(t.Fields[size_t(n)]);
    }
    // The id goes last, since its question mark stands in the WHERE clause after the 17 of the SET
    // list.
    p << id;
    db.ExecSQL(QStringLiteral("UPDATE CAD_CONTRATO SET %1 WHERE CONTRATO_ID = ?").arg(sets.join(QStringLiteral(", "))),
               p);
}

void DeleteTemplate(TDatabase& db, int id)
{
    TTransactionGuard tr(&db, QStringLiteral("excluir modelo de contrato"));
    // The contracts refer to the template by CONTRATO_ID, so they go first. Documents already
    // produced on disk are not touched.
    db.ExecSQL(QStringLiteral("DELETE FROM CAD_CONTRATOITEM WHERE CONTRATO_ID = ?"), {id});
    db.ExecSQL(QStringLiteral("DELETE FROM CAD_CONTRATO WHERE CONTRATO_ID = ?"), {id});
    tr.Commit();
}

const TSlots& CustomerPlaceholders()
{
    // The order is binding: index n here belongs to s[n] in CustomerSlots, and Pairs joins the two
    // by index. A new entry has to go into both places and into kSlots.
    static const TSlots names = {QStringLiteral("(NOME RAZAO)"),
                                 QStringLiteral("(FANTASIA APELIDO)"),
                                 QStringLiteral("(RESPONSAVEL)"),
                                 QStringLiteral("(ENDERECO)"),
                                 QStringLiteral("(TELEFONE)"),
                                 QStringLiteral("(EMAIL)"),
                                 QStringLiteral("(CPF/CNPJ)"),
                                 QStringLiteral("(RG/IE)"),
                                 QStringLiteral("(PROFISSAO)"),
                                 QStringLiteral("(PAI)"),
                                 QStringLiteral("(MAE)"),
                                 QStringLiteral("(CIDADE NATAL)"),
                                 QStringLiteral("(DATA NASCIMENTO)"),
                                 QStringLiteral("(ESTADO CIVIL)"),
                                 QStringLiteral("(NOME CONJUGUE)")};
    return names;
}

QString ComposedAddress(const QString& street, const QString& number, const QString& neighbourhood,
                        const QString& typedNeighbourhood, const QString& cep, const QString& city, const QString& uf)
{
    // Without a street the other parts are dropped too. Otherwise an empty part disappears with
    // its separator: "RUA A", "10", no registered neighbourhood, typed "CENTRO", no CEP, "SANTOS",
    // "SP" gives "RUA A, 10, CENTRO, SANTOS/SP".
    if (street.isEmpty()) return QString();
    QString a = street;
    if (!number.isEmpty()) a += QStringLiteral(", ") + number;
    if (!neighbourhood.isEmpty()) a += QStringLiteral(", ") + neighbourhood;
    else if (!typedNeighbourhood.isEmpty()) a += QStringLiteral(", ") + typedNeighbourhood;
    if (!cep.isEmpty()) a += QStringLiteral(", CEP:") + cep;
    if (!city.isEmpty()) a += QStringLiteral(", ") + city;
    if (!uf.isEmpty()) a += QStringLiteral("/") + uf;
    return a;
}

// The length is taken without outer blanks, but the mobile is returned as stored. A leftover area
// code such as "(13)" has 4 characters and gives way to the home phone, even when that one is
// empty.
QString Phone(const QString& mobile, const QString& home) { return mobile.trimmed().size() < 6 ? home : mobile; }

QString TaxId(const QString& stored)
{
    if (stored.isEmpty()) return QString();
    // Punctuation is removed before counting, so a CPF stored with dots and dash still counts as
    // 11 digits.
    const QString digits = FuncoesU::OnlyDigits(stored);
    return digits.size() == 11 ? FuncoesU::FormatCpf(digits) : FuncoesU::FormatCnpj(digits);
}

TSlots CustomerSlots(TDatabase& db, int customer)
{
    TSlots s;
    if (customer < 0) return s;
    TQuery q(&db);
    // The left joins keep the customer's row when city, neighbourhood or responsible person is
    // absent. The second use of clientes follows cli_codigo_convenio to another customer, whose
    // name fills slot 3.
    q.SQL.SetText(QStringLiteral(
        "select clientes.nome_razao, clientes.fantasia, responsavel.nome_razao as nome_responsavel, "
        "clientes.endereco_residencial, clientes.nr_residencial, clientes.cep_residencial, "
        "clientes.bairro_residencial, cad_bairro.bairro_nome, municipios.nome_municipio, estados.uf, "
        "clientes.celular, clientes.telefone_residencial, clientes.email, clientes.cpf_cnpj, clientes.rg_ie, "
        "clientes.profissao, clientes.cli_nome_pai, clientes.cli_nome_mae, clientes.cli_cidadenatal, "
        "clientes.cli_ufnatal, clientes.dt_nascimento, clientes.cli_estadocivil, clientes.cli_conjugue "
        "from clientes "
        "left join clientes responsavel on (clientes.cli_codigo_convenio = responsavel.cod_cliente) "
        "left join municipios on (clientes.cod_ibge = municipios.cod_ibge) "
        "left join cad_bairro on (cad_bairro.bairro_codigo = clientes.bairro_codigo) "
        "left join estados on (estados.cod_estado = municipios.cod_estado) "
        "where clientes.cod_cliente = :pCliente"));
    q.ParamByName(QStringLiteral("pCliente")).SetAsInteger(customer);
    q.Open();
    if (q.Eof()) return s;
    auto f = [&q](const char* name) { return q.FieldByName(QLatin1String(name))->AsString(); };
    s[0] = f("NOME_RAZAO");
    s[1] = f("FANTASIA");
    s[2] = f("NOME_RESPONSAVEL");
    s[3] = ComposedAddress(f("ENDERECO_RESIDENCIAL"), f("NR_RESIDENCIAL"), f("BAIRRO_NOME"), f("BAIRRO_RESIDENCIAL"),
                           f("CEP_RESIDENCIAL"), f("NOME_MUNICIPIO"), f("UF"));
    s[4] = Phone(f("CELULAR"), f("TELEFONE_RESIDENCIAL"));
    s[5] = f("EMAIL").toLower();
    s[6] = TaxId(f("CPF_CNPJ"));
    s[7] = f("RG_IE");
    s[8] = f("PROFISSAO");
    s[9] = f("CLI_NOME_PAI");
    s[10] = f("CLI_NOME_MAE");
    // The state is used only along with a city: "SANTOS" and "SP" give "SANTOS/SP", a state alone
    // leaves the slot empty.
    if (!f("CLI_CIDADENATAL").isEmpty())
        s[11] =
            f("CLI_CIDADENATAL") + (f("CLI_UFNATAL").isEmpty() ? QString() : QStringLiteral("/") + f("CLI_UFNATAL"));
    TField* nasc = q.FieldByName(QStringLiteral("DT_NASCIMENTO"));
    if (!nasc->IsNull()) s[12] = rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), nasc->AsDateTime());
    s[13] = f("CLI_ESTADOCIVIL");
    s[14] = f("CLI_CONJUGUE");
    return s;
}

QString OutputPath(const QString& templatePath)
{
    // "locacao.v2.docx" gives "locacao-alterado.v2.docx", because the first dot splits the name.
    // The result depends on the template path alone, so successive contracts from one template
    // share one output name.
    const QFileInfo info(templatePath);
    const QString name = info.fileName();
    const int dot = name.indexOf(QLatin1Char('.'));
    const QString base = dot < 0 ? name : name.left(dot);
    const QString ext = dot < 0 ? QString() : name.mid(dot + 1, 10);
    return QDir(info.path()).filePath(base + QStringLiteral("-alterado.") + ext);
}

std::vector<win::TDocxReplacement> Pairs(const QString& date, const TSlots& names, const TSlots& values,
                                         const TSlots& customer)
{
    std::vector<win::TDocxReplacement> pairs{{QStringLiteral("(DATA CONTRATO)"), date}};
    for (int n = 0; n < kSlots; ++n)
        if (!names[size_t(n)].isEmpty()) pairs.push_back({names[size_t(n)], values[size_t(n)]});
    // Empty customer values stay in the list, so without a customer these placeholders are paired
    // with empty text. With 3 named template slots the list has 1 + 3 + 15 = 19 pairs.
    for (int n = 0; n < kSlots; ++n) pairs.push_back({CustomerPlaceholders()[size_t(n)], customer[size_t(n)]});
    return pairs;
}

TProduced Produce(TDatabase& db, TContract& c, const QString& templatePath,
                  const std::vector<win::TDocxReplacement>& pairs, rtl::TDateTime now)
{
    TProduced r;
    r.Output = OutputPath(templatePath);
    // Tested before anything is written, so a wrong format costs neither a file nor an id.
    // "MODELO.DOCX" passes, as case is ignored.
    if (!templatePath.endsWith(QLatin1String(".docx"), Qt::CaseInsensitive)) {
        r.Error = QStringLiteral("O modelo precisa estar no formato .docx.");
        return r;
    }
    // The temporary file lies in the output's own folder, so the later rename stays within one
    // directory. A leftover from an interrupted run is removed first.
    const QString parcial = r.Output + QStringLiteral(".parcial");
    QFile::remove(parcial);
    if (!win::FillDocx(templatePath, parcial, pairs, &r.Error)) return r;
    try {
        TTransactionGuard tr(&db, QStringLiteral("gerar contrato"));
        int id = c.ItemId;
        QVariantList values;
        for (const QString& v : c.Values) values << TextOrNull(v);
        const QVariant cliente = c.Customer < 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(c.Customer);
        if (id == 0) {
            // The id is drawn ahead of the insert so it can be handed back in c.ItemId. Generators
            // stand outside transactions, so a failed attempt leaves a gap in the numbers.
            id = db.QueryValue(
                       QStringLiteral("SELECT FIRST 1 cast(GEN_ID(GEN_CONTRATOITEM_ID, 1) as integer) AS NOVOID FROM "
                                      "RDB$DATABASE"))
                     .toInt();
            QVariantList p{c.TemplateId, id, cliente, TextOrNull(c.Date)};
            // The fifteen values are appended one by one, which makes 4 + 15 + 2 = 21 parameters
            // for the 21 question marks.
            p << values << c.User << rtl::DateTimeToQDateTime(c.Created);
            db.ExecSQL(
                QStringLiteral("INSERT INTO CAD_CONTRATOITEM (CONTRATO_ID, CONTRATOITEM_ID, COD_CLIENTE, "
                               "CONTRATOITEM_DATA, %1, USUARIO_CODIGO, CONTRATOITEM_DATAHORA) VALUES (?, ?, ?, ?, "
                               "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                    .arg(FieldList("CONTRATOITEM_CAMPO")),
                p);
        } else {
            QStringList sets;
            for (int n = 1; n <= kSlots; ++n)
                sets << QStringLiteral("CONTRATOITEM_CAMPO%1 = ?").arg(n, 2, 10, QLatin1Char('0'));
            // Follows the order of the UPDATE below. The creation columns are not in it, so the
            // first user and moment survive and c.Created is not used here.
            QVariantList p{cliente, rtl::DateTimeToQDateTime(now), c.User, TextOrNull(c.Date)};
            p << values << id;
            db.ExecSQL(QStringLiteral("UPDATE CAD_CONTRATOITEM SET COD_CLIENTE = ?, CONTRATOITEM_DATAHORA2 = ?, "
                                      "USUARIO_CODIGO2 = ?, CONTRATOITEM_DATA = ?, %1 WHERE "
                                      "CAD_CONTRATOITEM.CONTRATOITEM_ID = ?")
                           .arg(sets.join(QStringLiteral(", "))),
                       p);
        }
        // The document in place before the record is kept.
        QFile::remove(r.Output);
        // QFile::rename does not overwrite, hence the removal just above. The SQL has already run
        // by then, so a failing statement leaves an earlier document in place. Returning here
        // skips the Commit.
        if (!QFile::rename(parcial, r.Output)) {
            QFile::remove(parcial);
            r.Error = QStringLiteral("Não foi possível gravar o contrato em ") + r.Output;
            return r;
        }
        try {
            tr.Commit();
        } catch (...) {
            // The document is already in place but its record was refused, so it is taken away
            // again; the outer handler turns a standard exception into r.Error.
            QFile::remove(r.Output);
            throw;
        }
        // Set after the commit, so a new contract that failed keeps ItemId 0 and the next attempt
        // inserts again.
        c.ItemId = id;
    } catch (const std::exception& e) {
        QFile::remove(parcial);
        r.Error = QStringLiteral("O contrato não foi gravado: ") + QString::fromUtf8(e.what());
        return r;
    }
    r.Ok = true;
    return r;
}

} // namespace ContratoRules
