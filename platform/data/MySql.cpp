/*
 * Runs SQL with named parameters on a MySQL or MariaDB server through the C client library and
 * keeps the complete result in memory. TZConnection holds the handle and converts text between
 * QString and the connection's character set; TZSession opens it for a scope. TZQuery rewrites
 * :name to ?, then Run prepares, binds, executes and fetches in one go. The connection must be
 * open before Run, which never opens it itself. Once Run has returned, the rows no longer depend
 * on the statement or the connection.
 */
#include "platform/data/MySql.h"

#include <QDateTime>

#include <mysql.h>

namespace data {

// Writes the SQL with ? in place of each :name and lists the names in the order of their marks,
// repeats included: "A=:X OR B=:X OR C=:Y" gives three marks and the order X, X, Y. Quoted text
// and comments are copied untouched, so a colon inside them starts no parameter.
void ParseMySqlParams(const QString& sql, QString& positional, QStringList& order)
{
    positional.clear();
    order.clear();
    const qsizetype n = sql.size();
    qsizetype i = 0;
    auto isNameChar = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            const qsizetype start = i++;
            while (i < n) {
                // A backslash hides the next character in '...' and "...", so the quote in 'a\'b'
                // does not end the text. Inside backticks it is an ordinary character. A backslash
                // at the very end moves i past n, which the loop test and mid() both tolerate.
                if (sql[i] == QLatin1Char('\\') && c != QLatin1Char('`')) {
                    i += 2;
                    continue;
                }
                if (sql[i] == c) {
                    if (i + 1 < n && sql[i + 1] == c) { // a doubled quote stays inside
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            positional += sql.mid(start, i - start);
            continue;
        }
        // MySQL wants a blank after the two dashes: "5--1" is a subtraction of -1, and treating it
        // as a comment would hide any parameter behind it.
        const bool dashComment = c == QLatin1Char('-') && i + 2 < n && sql[i + 1] == QLatin1Char('-') &&
                                 (sql[i + 2] == QLatin1Char(' ') || sql[i + 2] == QLatin1Char('\t'));
        if (dashComment || c == QLatin1Char('#')) {
            const qsizetype start = i;
            while (i < n && sql[i] != QLatin1Char('\n')) ++i;
            positional += sql.mid(start, i - start);
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            // A comment that is never closed takes the rest of the text.
            const qsizetype stop = end < 0 ? n : end + 2;
            positional += sql.mid(i, stop - i);
            i = stop;
            continue;
        }
        // Copied as a pair, otherwise the second colon would begin a parameter with the word that
        // follows.
        if (c == QLatin1Char(':') && i + 1 < n && sql[i + 1] == QLatin1Char(':')) {
            positional += QStringLiteral("::");
            i += 2;
            continue;
        }
        // Only a letter or underscore starts a name, so the := of an assignment and a colon before
        // a digit are copied as they stand.
        if (c == QLatin1Char(':') && i + 1 < n && (sql[i + 1].isLetter() || sql[i + 1] == QLatin1Char('_'))) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql[j])) ++j;
            order << sql.mid(i + 1, j - i - 1);
            positional += QLatin1Char('?');
            i = j;
            continue;
        }
        positional += c;
        ++i;
    }
}

} // namespace data

namespace {

[[noreturn]] void ThrowMySqlError(const QString& what, const char* detail)
{
    throw EDatabaseError(what + QString::fromUtf8(detail ? detail : ""));
}

} // namespace

// The handle is set only once Connect has succeeded completely, so a non-null pointer is what
// "connected" means. latin1 is set along with it and selects the conversion in Encode and Decode.
struct TZConnection::Impl {
    MYSQL* mysql = nullptr;
    bool latin1 = false;
};

TZConnection::TZConnection() : d(std::make_unique<Impl>()) {}

TZConnection::~TZConnection() { Disconnect(); }

bool TZConnection::Connected() const { return d->mysql != nullptr; }

void* TZConnection::Handle() const { return d->mysql; }

namespace {

// 0x80-0x9F of the server's latin1 (Windows-1252); the five bytes it leaves undefined stand for
// the control characters of the same number.
constexpr char16_t kLatin1High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Below 0x80 and from 0xA0 to 0xFF the code is its own byte. The rest is looked up: the euro sign
// U+20AC is entry 0 and gives 0x80, U+2122 is entry 25 and gives 0x99. A character with no byte
// becomes "?", which Decode cannot turn back.
char Latin1Byte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return char(c);
    for (int i = 0; i < 32; ++i)
        if (kLatin1High[i] == c) return char(0x80 + i);
    return '?';
}

} // namespace

QByteArray TZConnection::Encode(const QString& text) const
{
    if (!d->latin1) return text.toUtf8();
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A character beyond the basic plane is one "?", not two.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
        // c still holds the first half of a pair after i has moved on, so the pair yields a single
        // "?". A lone surrogate ends here as well.
        bytes += c.isSurrogate() ? '?' : Latin1Byte(c.unicode());
    }
    return bytes;
}

QString TZConnection::Decode(const QByteArray& bytes) const
{
    if (!d->latin1) return QString::fromUtf8(bytes);
    QString text;
    text.reserve(bytes.size());
    for (const char b : bytes) {
        // char may be signed, and a byte such as 0xE9 would then be negative and miss the range
        // test and the table index.
        const auto u = static_cast<unsigned char>(b);
        text += QChar(u >= 0x80 && u < 0xA0 ? kLatin1High[u - 0x80] : char16_t(u));
    }
    return text;
}

// Does nothing when already open, so changed settings take effect only after a Disconnect. On each
// failure after mysql_init the new handle is closed before the exception leaves, and the object
// stays disconnected.
void TZConnection::Connect()
{
    if (Connected()) return;
    if (HostName.trimmed().isEmpty() || User.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("O banco remoto não está configurado."));
    const QString charset = CharSet.trimmed().toLower();
    // Only these two are accepted because Encode and Decode know no others; a third name would
    // pass text through the wrong conversion.
    if (charset != QLatin1String("utf8mb4") && charset != QLatin1String("latin1"))
        throw EDatabaseError(QStringLiteral("Conjunto de caracteres não suportado para o banco remoto: ") + CharSet);
    MYSQL* m = mysql_init(nullptr);
    if (!m) throw EDatabaseError(QStringLiteral("Sem memória para a conexão com o banco remoto."));
    const unsigned int protocol = MYSQL_PROTOCOL_TCP;
    // Zero or a negative setting means 5 seconds. The same limit is applied separately to
    // connecting, reading and writing.
    const unsigned int timeout = unsigned(TimeoutSeconds > 0 ? TimeoutSeconds : 5);
    const my_bool on = 1;
    mysql_optionsv(m, MYSQL_OPT_PROTOCOL, &protocol);
    mysql_optionsv(m, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    mysql_optionsv(m, MYSQL_OPT_READ_TIMEOUT, &timeout);
    mysql_optionsv(m, MYSQL_OPT_WRITE_TIMEOUT, &timeout);
    const QByteArray charsetName = charset.toLatin1();
    mysql_optionsv(m, MYSQL_SET_CHARSET_NAME, charsetName.constData());
    // Like the other options, this has to be set before mysql_real_connect, where the handshake
    // takes place.
    mysql_optionsv(m, MYSQL_OPT_SSL_ENFORCE, &on);
    mysql_optionsv(m, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &on);
    mysql_optionsv(m, MARIADB_OPT_TLS_VERSION, "TLSv1.2,TLSv1.3");
    const QByteArray ca = CaFile.toLocal8Bit();
    if (!ca.isEmpty()) mysql_optionsv(m, MYSQL_OPT_SSL_CA, ca.constData());
    // No option files: what the program sets is what the connection uses.
    const QByteArray host = HostName.trimmed().toUtf8(), user = User.toUtf8(), pass = Password.toUtf8(),
                     db = Database.toUtf8();
    // Found rows, not changed ones: an update that writes the same values still names its row.
    if (!mysql_real_connect(m, host.constData(), user.constData(), pass.constData(),
                            db.isEmpty() ? nullptr : db.constData(), unsigned(Port), nullptr, CLIENT_FOUND_ROWS)) {
        // The message lives in the handle, so it is copied before mysql_close frees it.
        const QString error = QString::fromUtf8(mysql_error(m));
        mysql_close(m);
        throw EDatabaseError(QStringLiteral("Não foi possível conectar ao banco remoto: ") + error);
    }
    // No cipher means the session runs without TLS, and it is given up even though the login
    // worked.
    if (!mysql_get_ssl_cipher(m)) {
        mysql_close(m);
        throw EDatabaseError(QStringLiteral("Não foi possível conectar ao banco remoto: a conexão não é segura."));
    }
    d->mysql = m;
    d->latin1 = charset == QLatin1String("latin1");
}

// May be called repeatedly; clearing the pointer keeps the destructor from closing the same handle
// twice.
void TZConnection::Disconnect()
{
    if (!d->mysql) return;
    mysql_close(d->mysql);
    d->mysql = nullptr;
}

// Sessions can be nested: an inner one finds the connection open, does not become owner and leaves
// it open at its end. Only the session that connected also disconnects. If Connect throws, owner_
// was never set.
TZSession::TZSession(TZConnection& connection) : connection_(connection)
{
    if (connection_.Connected()) return;
    connection_.Connect();
    owner_ = true;
}

TZSession::~TZSession()
{
    if (owner_) connection_.Disconnect();
}

TZQuery::TZQuery(TZConnection* connection) : Connection(connection) {}

TZQuery::~TZQuery() = default;

void TZQuery::Parse()
{
    const QString text = SQL.join(QLatin1Char('\n'));
    // Unchanged text needs no new parse. Empty text is the exception when parameters are still
    // present, which are then cleared.
    if (text == parsedText_ && (!text.isEmpty() || params_.Count() == 0)) return;
    QString positional;
    QStringList order;
    data::ParseMySqlParams(text, positional, order);
    // Values already given survive a change of text for the parameters that stay.
    TParams fresh;
    for (const QString& name : order) {
        // A repeated name gets one parameter, while order_ keeps every occurrence for the binding
        // in Run.
        if (fresh.FindParam(name)) continue;
        TParam& p = fresh.Add(name);
        if (TParam* old = params_.FindParam(name); old && old->Bound()) p.SetValue(old->Value());
    }
    // The new list is built apart because params_ was still the source of the old values. A TParam
    // reference obtained before the SQL text changed must not be used after this point.
    params_.Clear();
    for (int i = 0; i < fresh.Count(); ++i) {
        TParam& p = params_.Add(fresh[i].Name());
        if (fresh[i].Bound()) p.SetValue(fresh[i].Value());
    }
    parsedText_ = text;
    positional_ = positional;
    order_ = order;
}

// Parsing first lets a caller set SQL and then go straight to its parameters.
TParam& TZQuery::ParamByName(const QString& name)
{
    Parse();
    return params_.ParamByName(name);
}

int TZQuery::ParamCount()
{
    Parse();
    return params_.Count();
}

// Drops the result but keeps the SQL and the parameter values, so the query can be opened again as
// it is.
void TZQuery::Close()
{
    active_ = false;
    columns_.clear();
    rows_.clear();
    cur_ = 0;
}

void TZQuery::Open() { Run(true); }

// Differs from Open only for a statement without result columns, which Open leaves active and
// empty. A SELECT run this way still loads its rows.
void TZQuery::ExecSQL() { Run(false); }

// Case is ignored, and of two columns with the same name the first is used. Past the last row a
// known column gives a null, while an unknown name throws there too.
QVariant TZQuery::FieldValue(const QString& name) const
{
    for (int i = 0; i < columns_.size(); ++i) {
        if (columns_[i].compare(name, Qt::CaseInsensitive) != 0) continue;
        return Eof() ? QVariant() : rows_[size_t(cur_)][size_t(i)];
    }
    throw EDatabaseError(QStringLiteral("Campo '%1' não encontrado").arg(name));
}

namespace {

// The storage of one bound value, kept alive until the statement ran.
struct TMySqlBoundValue {
    long long integer = 0;
    double real = 0;
    QByteArray text;
};

// Closes the statement on every way out of Run. ThrowMySqlStatement has already copied the error
// text by the time unwinding gets here.
struct TMySqlStatement {
    MYSQL_STMT* stmt = nullptr;
    ~TMySqlStatement()
    {
        if (stmt) mysql_stmt_close(stmt);
    }
};

[[noreturn]] void ThrowMySqlStatement(MYSQL_STMT* stmt)
{
    ThrowMySqlError(QStringLiteral("Erro no banco remoto: "), mysql_stmt_error(stmt));
}

// Types a value that was fetched as text. Run reads integer and FLOAT/DOUBLE columns directly, so
// of the numbers it is DECIMAL that arrives here, to become a double.
QVariant MySqlColumnValue(const TZConnection& connection, const MYSQL_FIELD& field, const QByteArray& text)
{
    switch (field.type) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_LONGLONG:
    case MYSQL_TYPE_YEAR: return QVariant(text.toLongLong());
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL: return QVariant(text.toDouble());
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP: {
        const QString t = QString::fromLatin1(text);
        // The first 19 characters leave out fractions of a second. A plain "2024-05-01" fails this
        // format and is read below as midnight of that day; "0000-00-00" is no valid date in
        // either form and is returned as text.
        QDateTime dt = QDateTime::fromString(t.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!dt.isValid()) dt = QDateTime(QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
        return dt.isValid() ? QVariant(dt) : QVariant(t);
    }
    default: break;
    }
    // Binary columns stay bytes; text columns come in the connection's character set.
    if (field.charsetnr == 63 && (field.flags & BINARY_FLAG)) return QVariant(text);
    return QVariant(connection.Decode(text));
}

} // namespace

void TZQuery::Run(bool wantRows)
{
    // The old result goes first, so a failure further down cannot leave earlier rows looking like
    // the new ones.
    Close();
    rowsAffected_ = -1;
    Parse();
    if (!Connection || !Connection->Connected())
        throw EDatabaseError(QStringLiteral("A conexão com o banco remoto não está aberta."));
    auto* mysql = static_cast<MYSQL*>(Connection->Handle());
    TMySqlStatement st;
    st.stmt = mysql_stmt_init(mysql);
    if (!st.stmt) ThrowMySqlError(QStringLiteral("Erro no banco remoto: "), mysql_error(mysql));
    // The length passed to prepare is that of the encoded bytes, which in UTF-8 can exceed the
    // number of characters.
    const QByteArray sql = Connection->Encode(positional_);
    if (mysql_stmt_prepare(st.stmt, sql.constData(), (unsigned long)sql.size()) != 0) ThrowMySqlStatement(st.stmt);

    // One entry per ? mark, so a name used twice is bound twice. The binds point into this vector
    // until the statement has executed; it must not grow or be reassigned before then.
    std::vector<TMySqlBoundValue> values(size_t(order_.size()));
    std::vector<MYSQL_BIND> binds(size_t(order_.size()));
    for (size_t i = 0; i < binds.size(); ++i) {
        MYSQL_BIND& b = binds[i];
        b = MYSQL_BIND{};
        const TParam& p = params_.ParamByName(order_[int(i)]);
        TMySqlBoundValue& v = values[i];
        if (p.IsNull()) {
            b.buffer_type = MYSQL_TYPE_NULL;
            continue;
        }
        const QVariant value = p.Value();
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::Bool:
            v.integer = value.toLongLong();
            b.buffer_type = MYSQL_TYPE_LONGLONG;
            b.buffer = &v.integer;
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            v.real = value.toDouble();
            b.buffer_type = MYSQL_TYPE_DOUBLE;
            b.buffer = &v.real;
            break;
        case QMetaType::QDateTime:
            // Written without milliseconds or time zone; the clock time of the value is sent as it
            // stands.
            v.text = value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
            b.buffer_type = MYSQL_TYPE_STRING;
            b.buffer = v.text.data();
            b.buffer_length = (unsigned long)v.text.size();
            break;
        case QMetaType::QByteArray:
            v.text = value.toByteArray();
            b.buffer_type = MYSQL_TYPE_BLOB;
            b.buffer = v.text.data();
            b.buffer_length = (unsigned long)v.text.size();
            break;
        // Text lands here, and so does every type without a case of its own, in the form
        // QVariant::toString gives it.
        default:
            v.text = Connection->Encode(value.toString());
            b.buffer_type = MYSQL_TYPE_STRING;
            b.buffer = v.text.data();
            b.buffer_length = (unsigned long)v.text.size();
            break;
        }
    }
    if (!binds.empty() && mysql_stmt_bind_param(st.stmt, binds.data())) ThrowMySqlStatement(st.stmt);
    if (mysql_stmt_execute(st.stmt) != 0) ThrowMySqlStatement(st.stmt);

    MYSQL_RES* meta = mysql_stmt_result_metadata(st.stmt);
    // No metadata means the statement returns no columns, as with INSERT or UPDATE. lastInsertId_
    // is set only in this branch, so a later SELECT does not change it.
    if (!meta) {
        rowsAffected_ = int(mysql_stmt_affected_rows(st.stmt));
        lastInsertId_ = qint64(mysql_stmt_insert_id(st.stmt));
        if (wantRows) active_ = true; // a statement without columns opens empty
        return;
    }
    const unsigned int count = mysql_num_fields(meta);
    MYSQL_FIELD* fields = mysql_fetch_fields(meta);
    // Brings the whole result to the client, which frees the connection for other statements. From
    // here on meta has to be released by hand on each error path, since TMySqlStatement closes
    // only the statement.
    if (mysql_stmt_store_result(st.stmt) != 0) {
        mysql_free_result(meta);
        ThrowMySqlStatement(st.stmt);
    }
    // Whole numbers and floating point columns are read as such; everything else as text of its
    // full length, typed afterwards by the column's type.
    enum TRead { asInteger, asReal, asText };
    // These vectors get their final size before the binds take addresses inside them, and every
    // fetch overwrites the same slots.
    std::vector<TRead> kinds(count);
    std::vector<MYSQL_BIND> out(count);
    std::vector<unsigned long> lengths(count);
    std::vector<my_bool> nulls(count), errors(count);
    std::vector<long long> integers(count);
    std::vector<double> reals(count);
    std::vector<char> probe(count);
    for (unsigned int c = 0; c < count; ++c) {
        MYSQL_BIND& b = out[c];
        b = MYSQL_BIND{};
        b.length = &lengths[c];
        b.is_null = &nulls[c];
        b.error = &errors[c];
        switch (fields[c].type) {
        case MYSQL_TYPE_TINY:
        case MYSQL_TYPE_SHORT:
        case MYSQL_TYPE_LONG:
        case MYSQL_TYPE_INT24:
        case MYSQL_TYPE_LONGLONG:
        case MYSQL_TYPE_YEAR:
            kinds[c] = asInteger;
            b.buffer_type = MYSQL_TYPE_LONGLONG;
            b.buffer = &integers[c];
            b.is_unsigned = (fields[c].flags & UNSIGNED_FLAG) != 0;
            break;
        case MYSQL_TYPE_FLOAT:
        case MYSQL_TYPE_DOUBLE:
            kinds[c] = asReal;
            b.buffer_type = MYSQL_TYPE_DOUBLE;
            b.buffer = &reals[c];
            break;
        default:
            kinds[c] = asText;
            b.buffer_type = MYSQL_TYPE_STRING;
            b.buffer = &probe[c];
            // With no room to copy into, the fetch reports just the full length in lengths[c]. A
            // text of 300 bytes gives 300, and the loop below then fetches it into a buffer of
            // that size.
            b.buffer_length = 0;
            break;
        }
        columns_ << Connection->Decode(QByteArray(fields[c].name));
    }
    if (count && mysql_stmt_bind_result(st.stmt, out.data())) {
        mysql_free_result(meta);
        ThrowMySqlStatement(st.stmt);
    }
    for (;;) {
        // Besides success, error and end there is MYSQL_DATA_TRUNCATED, which is expected here
        // because text columns are bound with length zero. It is handled like success.
        const int r = mysql_stmt_fetch(st.stmt);
        if (r == MYSQL_NO_DATA) break;
        if (r == 1) {
            mysql_free_result(meta);
            ThrowMySqlStatement(st.stmt);
        }
        std::vector<QVariant> row(count);
        for (unsigned int c = 0; c < count; ++c) {
            // The value stays an invalid QVariant, which keeps NULL apart from an empty text.
            if (nulls[c]) continue;
            if (kinds[c] == asInteger) {
                row[c] = QVariant(integers[c]);
                continue;
            }
            if (kinds[c] == asReal) {
                row[c] = QVariant(reals[c]);
                continue;
            }
            QByteArray text(qsizetype(lengths[c]), '\0');
            if (lengths[c] > 0) {
                MYSQL_BIND one{};
                one.buffer_type = MYSQL_TYPE_STRING;
                one.buffer = text.data();
                one.buffer_length = lengths[c];
                // Reads the column again from offset 0 out of the current row, so it has to happen
                // before the next fetch.
                if (mysql_stmt_fetch_column(st.stmt, &one, c, 0) != 0) {
                    mysql_free_result(meta);
                    ThrowMySqlStatement(st.stmt);
                }
            }
            row[c] = MySqlColumnValue(*Connection, fields[c], text);
        }
        rows_.push_back(std::move(row));
    }
    // Not earlier, because fields points into meta and is used for every row.
    mysql_free_result(meta);
    rowsAffected_ = int(rows_.size());
    // Set last: after an error in the middle of the fetch the query is not active, even though
    // some rows were already stored.
    active_ = true;
}
