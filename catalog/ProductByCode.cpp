/*
 * Resolves a scanned or typed code to a product key by trying lookups in a fixed order and
 * stopping at the first hit. Find trims the text and either hands it to PriceCheck or
 * WeighedLabel, which have their own orders, or runs the shared sequence for the other modes. The
 * outcome travels in a TMatch, which keeps Product at 0 until a lookup succeeds. Label handling
 * depends on a TLabelRule that the caller reads beforehand; with the default rule no text counts
 * as a scale label.
 */
#include "catalog/ProductByCode.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"

#include <QVariant>

#include <climits>

namespace ProductByCode {

TLabelRule TLabelRule::Read(TDatabase& db)
{
    TLabelRule r;
    TQuery q(&db);
    q.SQL.Add(
        QStringLiteral("select first 1 EMPRESA_RAMOATIVIDADE, CODBARRAS1DIGITO, ZERODIREITA_BALANCA from EMPRESA"));
    q.Open();
    // Without a company row the defaults stand: an empty line of business, which turns scale
    // labels off.
    if (q.Eof()) return r;
    r.LineOfBusiness = q.Fields(0)->AsString().trimmed();
    r.FirstDigitCode = q.Fields(1)->AsString() == QLatin1String("S");
    r.ZeroRight = q.Fields(2)->AsString() == QLatin1String("S");
    return r;
}

QString ScaleLabelCode(const QString& code, const TLabelRule& rule)
{
    if (code.size() != 13 || !code.startsWith(QLatin1Char('2'))) return QString();
    if (rule.LineOfBusiness != QLatin1String("MERCADO") && rule.LineOfBusiness != QLatin1String("LANCHONETE"))
        return QString();
    // With both flags off, "2001234012345" gives "001234". FirstDigitCode gives "2001234" instead,
    // as does a code part of six zeros. ZeroRight then puts a zero in front of the first five
    // characters, so "001234" becomes "000123".
    QString p = code.mid(1, 6);
    if (p == QLatin1String("000000") || rule.FirstDigitCode) p = code.left(7);
    if (rule.ZeroRight) p = QStringLiteral("0") + p.left(5);
    return p;
}

namespace {

// No row and a null key both come back as 0, which the callers take as "not found".
int Key(TDatabase& db, const char* sql, const QVariant& value)
{
    const QVariant key = data::CachedValue(db, QString::fromLatin1(sql), {value});
    return key.isValid() && !key.isNull() ? key.toInt() : 0;
}

// The internal code from the first nine digits, or nothing when they do not make a number.
QVariant InternalCode(const QString& digits)
{
    bool ok = false;
    // Nine digits are at most 999999999, which fits a 32-bit integer; longer texts are cut, so
    // "1234567890" is looked up as 123456789.
    const qlonglong n = digits.left(9).toLongLong(&ok);
    return ok ? QVariant(n) : QVariant();
}

TMatch PriceCheck(TDatabase& db, const QString& code, const TLabelRule& rule)
{
    TMatch m;
    // Fills the match only for a real key, so a failed attempt leaves it untouched for the next
    // one.
    auto hit = [&m](int product, TMatchedBy by) {
        if (product <= 0) return false;
        m.Product = product;
        m.By = by;
        return true;
    };
    const bool label =
        code.size() == 13 && code.startsWith(QLatin1Char('2')) && rule.LineOfBusiness == QLatin1String("MERCADO");
    if (label) {
        const QString seven = code.left(7);
        // For "2001234012345" the barcode looked up is "2001234", or "020012" under ZeroRight.
        // This differs from ScaleLabelCode, which drops the leading "2" in its plain case.
        const QString barcode = rule.ZeroRight ? QStringLiteral("0") + seven.left(5) : seven;
        if (hit(Key(db,
                    "select first 1 cod_produto from produtos where cod_barras=? and status='ATIVO' and (unidade='KG' "
                    "or unidade='BL')",
                    barcode),
                TMatchedBy::Label))
            return m;
        // A label ends here, found or not; it is not tried as an internal code or a box barcode.
        hit(Key(db, "select first 1 cod_produto from produtos where cod_barras=? and status='ATIVO'", code),
            TMatchedBy::Barcode);
        return m;
    }
    if (hit(Key(db, "select first 1 cod_produto from produtos where cod_barras=? and status='ATIVO'", code),
            TMatchedBy::Barcode))
        return m;
    // Separators are dropped here, so "12-34" is tried as internal code 1234. Find is stricter and
    // wants a text of digits only.
    const QString digits = FuncoesU::OnlyDigits(code);
    if (digits.isEmpty()) return m;
    const QVariant internal = InternalCode(digits);
    if (internal.isValid() &&
        hit(Key(db, "select first 1 cod_produto from produtos where codigo=? and status='ATIVO'", internal),
            TMatchedBy::Code))
        return m;
    hit(Key(db, "select first 1 cod_produto from produtos where cod_barras_caixa=? and status='ATIVO'", digits),
        TMatchedBy::BoxBarcode);
    return m;
}

TMatch WeighedLabel(TDatabase& db, const QString& code)
{
    TMatch m;
    // Zeros go first so that a padded scan still passes the length test: "02001234012345" becomes
    // "2001234012345" and is looked up as "2001234".
    const QString t = FuncoesU::StripLeadingZeros(code);
    if (t.size() != 13 || !t.startsWith(QLatin1Char('2'))) return m;
    const QString barcode = t.left(7);
    if (const int p = Key(db, "select first 1 cod_produto from produtos where cod_barras=?", barcode); p > 0) {
        m.Product = p;
        m.By = TMatchedBy::Label;
        return m;
    }
    // Reached only when no product carries the barcode itself, so a product wins over a price
    // table with the same one.
    const QVariantList row = data::CachedRow(
        db, QStringLiteral("select first 1 cod_produto, preco_codigo from cad_preco where preco_barras=?"), {barcode});
    if (!row.isEmpty() && row[0].toInt() > 0) {
        m.Product = row[0].toInt();
        m.PriceTable = row[1].toInt();
        m.By = TMatchedBy::PriceBarcode;
    }
    return m;
}

} // namespace

TMatch Find(TDatabase& db, const QString& typed, TMode mode, const TLabelRule& rule)
{
    TMatch m;
    const QString code = typed.trimmed();
    if (code.isEmpty()) return m;
    if (mode == TMode::PriceCheck) return PriceCheck(db, code, rule);
    if (mode == TMode::WeighedLabel) return WeighedLabel(db, code);
    auto hit = [&m](int product, TMatchedBy by) {
        if (product <= 0) return false;
        m.Product = product;
        m.By = by;
        return true;
    };
    if (mode == TMode::Barcode) {
        hit(Key(db, "select first 1 cod_produto from produtos where cod_barras=?", code), TMatchedBy::Barcode);
        return m;
    }
    const QString digits = FuncoesU::OnlyDigits(code);
    // Preview leaves the label empty, which skips the label attempt below whatever the rule says.
    const QString label = mode == TMode::Preview ? QString() : ScaleLabelCode(code, rule);
    // The counter's rule: a label names a product sold by weight or pack; a code over nine
    // characters is a barcode, never an internal code.
    const bool saleLabel = mode == TMode::Sale && !label.isEmpty();
    // The label's code is compared as a number, so "001234" finds internal code 1234.
    if (!label.isEmpty() &&
        hit(Key(db,
                mode == TMode::Sale
                    ? "select first 1 cod_produto from produtos where codigo=? and unidade in ('KG','BL')"
                    : "select first 1 cod_produto from produtos where codigo=?",
                label.toLongLong()),
            TMatchedBy::Label)) {
        // Characters 8 to 12 of the label: "2001234012345" gives "01234", that is 1234. The
        // thirteenth character is left out.
        m.LabelAmount = code.mid(7, 5).toDouble();
        return m;
    }
    if (hit(Key(db, "select first 1 cod_produto from produtos where cod_barras=?", code), TMatchedBy::Barcode))
        return m;
    {
        const QVariantList row = data::CachedRow(
            db, QStringLiteral("select first 1 cod_produto, preco_codigo from cad_preco where preco_barras=?"), {code});
        if (!row.isEmpty() && hit(row[0].toInt(), TMatchedBy::PriceBarcode)) {
            m.PriceTable = row[1].toInt();
            return m;
        }
    }
    if (saleLabel) return m; // an unknown label is tried as a barcode only
    // The text must consist of digits alone, so "12A" is not tried as code 12. Sale also refuses
    // more than nine characters, where the other modes would look up the first nine.
    if (!digits.isEmpty() && digits == code && (mode != TMode::Sale || code.size() <= 9)) {
        const QVariant internal = InternalCode(digits);
        if (internal.isValid() &&
            hit(Key(db, "select first 1 cod_produto from produtos where codigo=?", internal), TMatchedBy::Code))
            return m;
    }
    // Uses the digits of the text, so a box barcode typed with separators still matches.
    if (!digits.isEmpty() && hit(Key(db, "select first 1 cod_produto from produtos where cod_barras_caixa=?", digits),
                                 TMatchedBy::BoxBarcode))
        return m;
    return m;
}

QList<int> FindEvery(TDatabase& db, const QString& typed)
{
    QList<int> out;
    const QString code = typed.trimmed();
    if (code.isEmpty()) return out;
    for (const QVariantList& row :
         data::CachedRows(db, QStringLiteral("select cod_produto from produtos where cod_barras=?"), {code}))
        out << row.value(0).toInt();
    bool numeric = false;
    const qlonglong own = code.toLongLong(&numeric);
    // The range test comes before the narrowing to int; without it a long barcode could wrap round
    // to the internal code of an unrelated product.
    if (numeric && own >= INT_MIN && own <= INT_MAX)
        for (const QVariantList& row :
             data::CachedRows(db, QStringLiteral("select cod_produto from produtos where codigo=?"), {int(own)}))
            if (!out.contains(row.value(0).toInt())) out << row.value(0).toInt();
    return out;
}

} // namespace ProductByCode
