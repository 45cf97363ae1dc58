/*
 * Looks up a company by its CNPJ and turns the answer into column values for the customer row.
 * Fetch builds the address with LookupUrl, sends the request and hands status and body to
 * ReadAnswer, which flattens the JSON through FirstStringValues. The resulting TLookup carries
 * either an Error or Values, not both. FillColumns then takes the values and returns a list of
 * columns; it reads the row and the database but writes to neither, so applying the list is the
 * caller's part.
 */
#include "people/ConsultaCnpjRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "people/CadClientesRules.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rvd/RvdDownload.h"

#include <QJsonDocument>
#include <QUrl>

namespace ConsultaCnpjRules {

namespace {

// Delphi's Trim: blanks and control characters at both ends.
QString CnpjTrim(const QString& s)
{
    // Compares with the blank's code, so control characters such as NUL go too; QString::trimmed
    // would keep those and would drop a no-break space.
    int b = 0, e = s.size();
    while (b < e && s.at(b) <= QLatin1Char(' ')) ++b;
    while (e > b && s.at(e - 1) <= QLatin1Char(' ')) --e;
    return s.mid(b, e - b);
}

// A JSON string starting at text[i] == '"'; i ends after the closing quote.
QString CnpjReadString(const QString& text, int& i)
{
    QString out;
    ++i;
    while (i < text.size()) {
        const QChar c = text.at(i++);
        if (c == QLatin1Char('"')) break;
        // A backslash that is the last character has nothing to escape and is kept as it stands.
        if (c != QLatin1Char('\\') || i >= text.size()) {
            out += c;
            continue;
        }
        const QChar e = text.at(i++);
        switch (e.unicode()) {
        case 'b': out += QChar(8); break;
        case 'f': out += QChar(12); break;
        case 'n': out += QChar(10); break;
        case 'r': out += QChar(13); break;
        case 't': out += QChar(9); break;
        case 'u':
            out += QChar(char16_t(text.mid(i, 4).toUShort(nullptr, 16)));
            i += 4;
            break;
        // Covers the escaped quote, backslash and slash, which stand for themselves.
        default: out += e; break;
        }
    }
    return out;
}

void CnpjSkipBlanks(const QString& text, int& i)
{
    while (i < text.size() && text.at(i).isSpace()) ++i;
}

} // namespace

QString ExtractJsonText(const QString& data, const QString& key, const QString& delimiter)
{
    const int at = data.toUpper().indexOf(key.toUpper());
    // An empty key would be found at position 0, so it is refused explicitly.
    if (key.isEmpty() || at < 0) return QString();
    const QString rest = data.mid(at + key.size());
    const QString delim = delimiter.isEmpty() ? QStringLiteral("|&|") : delimiter;
    // Unlike the key, the delimiter must match in case. With key "nome:" and no delimiter given,
    // "NOME: ACME |&| UF" yields "ACME".
    const int p = rest.indexOf(delim);
    return CnpjTrim(p >= 0 ? rest.left(p) : rest.left(300));
}

bool FirstStringValues(const QByteArray& json, QHash<QString, QString>& values)
{
    values.clear();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    // An array at the top level is refused as well, and values stays empty.
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return false;
    // The document is well formed: a string followed by a colon is a key.
    const QString text = QString::fromUtf8(json);
    // The text is scanned instead of walking the parsed document, because QJsonObject sorts its
    // keys and the order of appearance would be lost. {"a":{"Nome":"X"},"nome":"Y"} gives nome =
    // "X".
    int i = 0;
    while (i < text.size()) {
        if (text.at(i) != QLatin1Char('"')) {
            ++i;
            continue;
        }
        const QString s = CnpjReadString(text, i);
        CnpjSkipBlanks(text, i);
        // Not a key but a string value or array element; the scan goes on after it.
        if (i >= text.size() || text.at(i) != QLatin1Char(':')) continue;
        ++i;
        CnpjSkipBlanks(text, i);
        // The value is a number, literal, object or array. The scan resumes at its first
        // character, which is how keys inside nested objects are reached.
        if (i >= text.size() || text.at(i) != QLatin1Char('"')) continue;
        const QString value = CnpjReadString(text, i);
        const QString key = s.toLower();
        // An empty first value also holds the place, so a later one with text does not replace it.
        if (!values.contains(key)) values.insert(key, CnpjTrim(value));
    }
    return true;
}

QString LookupUrl(const QString& serviceAddress, const QString& typed, QString* refusal)
{
    // Sets the reason when the caller wants one and gives the empty address that marks a refusal.
    auto refuse = [refusal](const QString& why) {
        if (refusal) *refusal = why;
        return QString();
    };
    const QString digits = FuncoesU::OnlyDigits(typed);
    // The length test keeps an eleven-digit CPF out, whatever the shared check says of it.
    if (digits.size() != 14 || !FuncoesU::IsValidCpfCnpj(digits)) return refuse(QStringLiteral("C.N.P.J. Inválido"));
    const QString address = serviceAddress.trimmed();
    if (!address.toLower().startsWith(QLatin1String("https://")))
        return refuse(QStringLiteral("O endereço da consulta de C.N.P.J. deve começar com https://"));
    // The digits are appended directly, so the configured address has to end exactly where the
    // number belongs, its slash or parameter name included.
    return address + QString::fromLatin1(QUrl::toPercentEncoding(digits));
}

TLookup ReadAnswer(int status, const QByteArray& body)
{
    TLookup r;
    if (status < 200 || status > 299) {
        r.Error = QStringLiteral("A consulta do C.N.P.J. falhou: o serviço respondeu com o código %1.").arg(status);
        return r;
    }
    if (!FirstStringValues(body, r.Values)) {
        r.Error = QStringLiteral("A consulta do C.N.P.J. falhou: a resposta do serviço não é um documento JSON.");
        return r;
    }
    // A successful status may still carry no company. The name is the test, and the service's own
    // message is added when there is one.
    if (r.Values.value(QStringLiteral("nome")).isEmpty()) {
        const QString message = r.Values.value(QStringLiteral("message"));
        r.Error = QStringLiteral("A consulta do C.N.P.J. não trouxe os dados da empresa") +
                  (message.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + message);
        // Emptied so that a caller who overlooks Error finds nothing to fill.
        r.Values.clear();
    }
    return r;
}

TLookup Fetch(const QString& serviceAddress, const QString& typed, const QString& caBundle, int timeoutSeconds)
{
    TLookup r;
    // The refusal goes straight into the result's Error, and no request is sent.
    const QString url = LookupUrl(serviceAddress, typed, &r.Error);
    if (url.isEmpty()) return r;
    rvd::THttpsAnswer answer;
    QString error;
    // False here is a failure of the request itself; an answer with an error status is judged by
    // ReadAnswer.
    if (!rvd::HttpsGet(url, answer, timeoutSeconds, &error, caBundle)) {
        r.Error = QStringLiteral("A consulta do C.N.P.J. falhou: ") + error;
        return r;
    }
    return ReadAnswer(answer.Status, answer.Body);
}

QString CnaeFromCode(const QString& code)
{
    const QString d = FuncoesU::OnlyDigits(code);
    if (d.isEmpty()) return QString();
    // Uses the first seven digits, split four, one and two; further digits are dropped.
    return d.left(4) + QLatin1Char('-') + d.mid(4, 1) + QLatin1Char('/') + d.mid(5, 2);
}

QList<QPair<QString, QVariant>> FillColumns(const QHash<QString, QString>& values, TDatabase& db, const TDataSet& row)
{
    QList<QPair<QString, QVariant>> out;
    // Cuts to the column's width when the row has the column and the width is known. An empty
    // value becomes null, so a detail absent from the answer clears what the row held.
    const auto add = [&](const char* column, const QString& value) {
        const QString name = QLatin1String(column);
        const TField* f = row.FindField(name);
        QString v = value;
        if (f && f->Size() > 0 && v.size() > f->Size()) v = v.left(f->Size());
        out.append({name, v.isEmpty() ? QVariant() : QVariant(v)});
    };
    const auto value = [&](const char* key) { return values.value(QLatin1String(key)); };
    add("NOME_RAZAO", value("nome"));
    add("FANTASIA", value("fantasia"));
    add("EMAIL", value("email").toLower());
    add("ENDERECO_RESIDENCIAL", value("logradouro"));
    add("NR_RESIDENCIAL", value("numero"));
    add("BAIRRO_RESIDENCIAL", value("bairro"));
    add("CEP_RESIDENCIAL", value("cep"));
    // The state by its abbreviation; without one the row keeps its state.
    QString state = row.FindField(QStringLiteral("COD_ESTADO"))
                        ? row.FindField(QStringLiteral("COD_ESTADO"))->AsString()
                        : QString();
    const QString uf = value("uf").toUpper();
    if (!uf.isEmpty()) {
        const QVariant found =
            db.QueryValue(QStringLiteral("SELECT FIRST 1 COD_ESTADO FROM ESTADOS WHERE UF = ?"), {uf});
        // An abbreviation not found in ESTADOS leaves the row's own state for the municipality
        // search.
        if (found.isValid() && !found.isNull()) {
            state = found.toString();
            add("COD_ESTADO", state);
        }
    }
    QString ibge;
    const QString municipality = value("municipio").toUpper();
    if (!municipality.isEmpty() && !state.isEmpty()) {
        TQuery q(&db);
        q.SQL.Add(QStringLiteral("select first 1 municipios.cod_ibge,municipios.nome_municipio,municipios.cod_estado"));
        q.SQL.Add(QStringLiteral("from municipios"));
        // Names of municipalities repeat between states, so the search needs a state and is
        // skipped without one.
        q.SQL.Add(QStringLiteral("where municipios.cod_estado=:pEstado"));
        q.SQL.Add(QStringLiteral("and udf_CollateBr(municipios.nome_municipio) like :pNome"));
        q.ParamByName(QStringLiteral("pEstado")).SetAsString(state);
        // The typed name goes through CollateBr as the column goes through udf_CollateBr, so both
        // sides are compared in the same form. No wildcard is added.
        q.ParamByName(QStringLiteral("pNome")).SetAsString(FuncoesU::CollateBr(municipality));
        q.Open();
        if (!q.Eof()) ibge = q.FieldByName(QStringLiteral("COD_IBGE"))->AsString();
    }
    // COD_ESTADO may already be in the list; applied in order, this later entry decides. It holds
    // the state when the municipality was found and null when it was not.
    add("COD_ESTADO", ibge.isEmpty() ? QString() : state);
    add("COD_IBGE", ibge);
    const QString cnae = CnaeFromCode(value("code"));
    add("COD_CNAE", cnae);
    add("CLI_SUBSTITUTO", CadClientesRules::SubstituteFlag(db, cnae));
    // An opening date that is not a date counts as none.
    const QString opening = value("abertura");
    double date = 0;
    // A text without digits, such as an empty date mask, is turned away before parsing. The date
    // is appended directly because add takes only strings.
    if (!FuncoesU::OnlyDigits(opening).isEmpty() && rtl::TryStrToDate(opening, date))
        out.append({QStringLiteral("DT_NASCIMENTO"), rtl::DateTimeToQDateTime(date)});
    else out.append({QStringLiteral("DT_NASCIMENTO"), QVariant()});
    // Cut to 15 characters first, then to the column's width if that is smaller.
    add("TELEFONE_RESIDENCIAL", value("telefone").left(15));
    return out;
}

} // namespace ConsultaCnpjRules
