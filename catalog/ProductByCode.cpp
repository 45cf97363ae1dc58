#include "catalog/ProductByCode.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"

#include <QVariant>

namespace ProductByCode {

TLabelRule TLabelRule::Read(TDatabase& db)
{
    TLabelRule r;
    TQuery q(&db);
    q.SQL.Add(QStringLiteral("select first 1 EMPRESA_RAMOATIVIDADE, CODBARRAS1DIGITO, ZERODIREITA_BALANCA from EMPRESA"));
    q.Open();
    if (q.Eof()) return r;
    r.LineOfBusiness = q.Fields(0)->AsString().trimmed();
    r.FirstDigitCode = q.Fields(1)->AsString() == QLatin1String("S");
    r.ZeroRight = q.Fields(2)->AsString() == QLatin1String("S");
    return r;
}

QString ScaleLabelCode(const QString& code, const TLabelRule& rule)
{
    if (code.size() != 13 || !code.startsWith(QLatin1Char('2'))) return QString();
    if (rule.LineOfBusiness != QLatin1String("MERCADO") && rule.LineOfBusiness != QLatin1String("LANCHONETE")) return QString();
    QString p = code.mid(1, 6);
    if (p == QLatin1String("000000") || rule.FirstDigitCode) p = code.left(7);
    if (rule.ZeroRight) p = QStringLiteral("0") + p.left(5);
    return p;
}

namespace {

int Key(TDatabase& db, const char* sql, const QVariant& value)
{
    const QVariant key = db.QueryValue(QString::fromLatin1(sql), {value});
    return key.isValid() && !key.isNull() ? key.toInt() : 0;
}

}  // namespace

TMatch Find(TDatabase& db, const QString& typed, TMode mode, const TLabelRule& rule)
{
    TMatch m;
    const QString code = typed.trimmed();
    if (code.isEmpty()) return m;
    const QString digits = FuncoesU::OnlyDigits(code);
    auto hit = [&m](int product, TMatchedBy by) {
        if (product <= 0) return false;
        m.Product = product;
        m.By = by;
        return true;
    };
    const QString label = mode == TMode::Preview ? QString() : ScaleLabelCode(code, rule);
    if (!label.isEmpty() && hit(Key(db, "select first 1 cod_produto from produtos where codigo=?", label.toLongLong()), TMatchedBy::Label)) {
        m.LabelAmount = code.mid(7, 5).toDouble();
        return m;
    }
    if (hit(Key(db, "select first 1 cod_produto from produtos where cod_barras=?", code), TMatchedBy::Barcode)) return m;
    if (hit(Key(db, "select first 1 cod_produto from cad_preco where preco_barras=?", code), TMatchedBy::PriceBarcode)) return m;
    if (!digits.isEmpty() && digits == code &&
        hit(Key(db, "select first 1 cod_produto from produtos where codigo=?", digits.left(9).toLongLong()), TMatchedBy::Code))
        return m;
    if (!digits.isEmpty() && hit(Key(db, "select first 1 cod_produto from produtos where cod_barras_caixa=?", digits), TMatchedBy::BoxBarcode))
        return m;
    return m;
}

}  // namespace ProductByCode
