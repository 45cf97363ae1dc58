/*
 * Holds the product screen's calculations and database steps apart from its controls, and keeps no
 * state between calls. For a price, the margin comes from the row or from RangeMargin,
 * PriceFromMargin turns it into a price and DisplayText rounds it for the screen; DisplayNumber
 * reads such a text back. For a save, ReadValuesOf is called when the row enters edit and its
 * result goes to CompleteBeforeSave, which compares it with the row just before the post. The
 * delete functions write straight to the database, past the form's cached table.
 */
#include "catalog/CadProdutosRules.h"

#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>

namespace CadProdutosRules {

// Cost 80 and margin 25 give 80 + 80 x 0.25 = 100. For a cost above 0 it is the inverse of
// MarginFromPrice, apart from floating-point rounding.
double PriceFromMargin(double cost, double margin)
{
    const long double c = cost;
    return double(c + c * (static_cast<long double>(margin) / 100.0L));
}

// Price 100 on cost 80 gives 125 - 100 = 25. A cost of 0 would give infinity or not-a-number,
// which would then be shown or stored.
double MarginFromPrice(double price, double cost)
{
    return double(static_cast<long double>(price) * 100.0L / static_cast<long double>(cost) - 100.0L);
}

double MarginFromTypedPrice(double price, double cost)
{
    // Written as a negated test so that not-a-number is caught along with zero and negative costs.
    if (!(cost > 0)) return 0;
    return double((static_cast<long double>(price) - cost) * 100.0L / static_cast<long double>(cost));
}

QString DisplayText(double value) { return rtl::FormatFloat(QStringLiteral("###,###,##0.00"), value); }

// "1.234,50" is reduced to "1234,50" before parsing. Text that still does not parse, such as an
// empty one, gives 0.
double DisplayNumber(const QString& text)
{
    QString kept;
    for (const QChar ch : text)
        if (ch.isDigit() || ch == QLatin1Char(',') || ch == QLatin1Char('-')) kept += ch;
    double v = 0;
    return rtl::TryStrToFloat(kept, v) ? v : 0;
}

bool HasCostRanges(TDatabase& db)
{
    return db.QueryValue(QStringLiteral("select first 1 1 from grupocusto")).isValid();
}

// With ceilings 100 and 500, a cost of 100 takes the first range and 100.01 the second. A range
// whose margin is null counts as 0.
double RangeMargin(TDatabase& db, double cost)
{
    const QVariant v =
        db.QueryValue(QStringLiteral("select first 1 pc_lucro from grupocusto where teto >= ? order by teto"), {cost});
    return v.isValid() && !v.isNull() ? v.toDouble() : 0;
}

// "000789" becomes "789", "000" becomes "0" and "00A1" stays as typed. Working on the text avoids
// the overflow a long code would cause as an integer.
QString BarcodeSearchKey(const QString& typed)
{
    bool digits = !typed.isEmpty();
    for (const QChar ch : typed)
        if (!ch.isDigit()) digits = false;
    if (!digits) return typed;
    // As a number and back: leading zeros go, however long the code.
    QString s = typed;
    while (s.size() > 1 && s.startsWith(QLatin1Char('0'))) s.remove(0, 1);
    return s;
}

int ProductOfBarcode(TDatabase& db, const QString& key)
{
    const QVariant found =
        db.QueryValue(QStringLiteral("select first 1 cod_barras from produtos where upper(cod_barras) = ?"), {key});
    if (!found.isValid()) return -1;
    const QVariant first =
        db.QueryValue(QStringLiteral("select first 1 cod_produto from produtos where upper(cod_barras) "
                                     "starting with upper(?) order by cod_produto"),
                      {found.toString()});
    return first.isValid() ? first.toInt() : -1;
}

QStringList Manufacturers(TDatabase& db)
{
    TQuery q(&db);
    q.SQL.Add(
        QStringLiteral("select distinct fabricante from produtos where fabricante is not null order by fabricante"));
    q.Open();
    QStringList out;
    for (; !q.Eof(); q.Next()) {
        const QString v = q.Fields(0)->AsString();
        // Comparing with the last name is enough, because the query's order puts equal names next
        // to each other.
        if (out.isEmpty() || out.last() != v) out << v;
    }
    return out;
}

QString LabelNameOf(const QString& name) { return rtl::Copy(name, 1, 22); }

// Call it after the row has entered edit and before the user types, or CompleteBeforeSave has
// nothing true to compare with.
TReadValues ReadValuesOf(TDataSet& row, bool newProduct)
{
    TReadValues r;
    r.NewProduct = newProduct;
    r.Stock = row.FieldByName(QStringLiteral("QT_ESTOQUE"))->AsFloat();
    r.FiscalStock = row.FieldByName(QStringLiteral("QT_ESTOQUE_FISCAL"))->AsFloat();
    r.Cost = row.FieldByName(QStringLiteral("CUSTO"))->AsFloat();
    return r;
}

// Writes into the row, so the row must be in edit or insert and the post must come afterwards.
void CompleteBeforeSave(TDatabase& db, TDataSet& row, const TReadValues& read, int userCode)
{
    auto f = [&row](const char* name) { return row.FieldByName(QString::fromLatin1(name)); };
    if (f("QT_UND")->AsFloat() == 0) f("QT_UND")->SetAsFloat(1);
    if (f("UNIDADE_COMPRA")->AsString().isEmpty()) f("UNIDADE_COMPRA")->SetValue(f("UNIDADE")->Value());
    // The product key stands in for a missing barcode, so COD_PRODUTO must be filled by now.
    if (f("COD_BARRAS")->AsString().isEmpty()) f("COD_BARRAS")->SetAsString(f("COD_PRODUTO")->AsString());

    // Fetched on first need and then reused: one save stamps its fields with the same moment, and
    // a save that needs no stamp asks nothing.
    QVariant serverTime;
    auto now = [&] {
        if (!serverTime.isValid()) serverTime = db.QueryValue(QStringLiteral("select current_timestamp from empresa"));
        // Without a company row the server's clock is still the one written.
        if (!serverTime.isValid())
            serverTime = db.QueryValue(QStringLiteral("select current_timestamp from rdb$database"));
        return serverTime;
    };
    // Records the cost together with the stock it applied to: cost 50 with 8 in stock stores 50
    // and 8. Without a positive cost both become 0. A new product runs this three times with the
    // same values, which does no harm.
    auto costSnapshot = [&] {
        const double cost = f("CUSTO")->AsFloat();
        f("CORRECAO_CUSTO")->SetAsFloat(cost > 0 ? cost : 0);
        f("CORRECAO_QTCUSTO")->SetAsFloat(cost > 0 ? f("QT_ESTOQUE")->AsFloat() : 0);
        f("DT_ULTIMOCUSTO")->SetAsDateTime(rtl::DateOf(rtl::QDateTimeToDateTime(now().toDateTime())));
    };
    bool stockChanged = false;
    const double fiscal = f("QT_ESTOQUE_FISCAL")->AsFloat();
    if (read.NewProduct || fiscal != read.FiscalStock) {
        f("CORRECAO_ESTOQUE_FISCAL")->SetAsFloat(fiscal);
        f("DT_ULTIMAQTDE_FISCAL")->SetValue(now());
        costSnapshot();
        stockChanged = true;
    }
    const double stock = f("QT_ESTOQUE")->AsFloat();
    if (read.NewProduct || stock != read.Stock) {
        f("CORRECAO_ESTOQUE")->SetAsFloat(stock);
        f("DT_ULTIMAQTDE")->SetValue(now());
        costSnapshot();
        stockChanged = true;
    }
    // A change of cost alone renews the snapshot but does not count as a stock change for the log.
    if (read.NewProduct || f("CUSTO")->AsFloat() != read.Cost) costSnapshot();
    // The product log names who changed the stock and where.
    if (stockChanged) {
        f("USUARIO_LOG")->SetAsInteger(userCode);
        f("PROD_TIPOLOG")->SetAsString(kStockLogKind);
    }
    f("TEM_FOTO")->SetAsString(PhotoFlag(db, f("COD_PRODUTO")->AsInteger()));
}

QString PhotoFlag(TDatabase& db, int productKey)
{
    const int photos =
        db.QueryValue(QStringLiteral("select count(*) from fotosproduto where cod_produto=?"), {productKey}).toInt();
    return photos == 0 ? QStringLiteral("NÃO") : QStringLiteral("SIM");
}

// Photos go first, as they refer to the product by its key. Commit comes last, so a failed
// statement never reaches it.
void DeleteProduct(TDatabase& db, int productKey)
{
    TTransactionGuard guard(&db, QStringLiteral("dealer product delete"));
    db.ExecSQL(QStringLiteral("delete from fotosproduto where cod_produto=?"), {productKey});
    db.ExecSQL(QStringLiteral("delete from produtos where cod_produto=?"), {productKey});
    guard.Commit();
}

// Nothing is deleted from produtos, because the cancelled row existed just in the form's cached
// updates.
void DropInsertLeftovers(TDatabase& db, int productKey)
{
    TTransactionGuard guard(&db, QStringLiteral("dealer product insert cancelled"));
    db.ExecSQL(QStringLiteral("delete from fotosproduto where cod_produto=?"), {productKey});
    db.ExecSQL(QStringLiteral("delete from cad_identificacao where cod_produto=?"), {productKey});
    guard.Commit();
}

int NextIdentificationKey(TDatabase& db) { return int(db.GenId(QStringLiteral("GEN_IDENTIFICACAO_ID"))); }

QSize PhotoSize(const QSize& picture)
{
    // Pictures up to 400 wide keep their size and are not enlarged; this also keeps a zero width
    // out of the division.
    if (picture.width() <= 400 || picture.width() <= 0) return picture;
    // The ratio in ten-thousandths, then the height in whole pixels, halves to even, in integers
    // so that a ratio such as 41,625 gives exactly 166,5 before rounding.
    const qint64 ratio = rtl::Round(double(picture.height()) * 1000000.0 / picture.width());
    // The ratio is a percentage times 10000, so height = ratio / 10000 / 100 x 400 = ratio / 2500.
    // A picture of 800 x 333 gives 416250, that is 166 with rest 1250, an exact half that stays at
    // the even 166. At 800 x 335 the result 167.5 goes up to 168.
    qint64 height = ratio / 2500;
    const qint64 rest = ratio % 2500;
    if (rest * 2 > 2500 || (rest * 2 == 2500 && height % 2 != 0)) ++height;
    return QSize(400, int(height));
}

bool PhotoBitmap(const QString& path, QByteArray& bitmap, QString& error)
{
    QImageReader reader(path);
    // The pixels are taken as stored; an orientation mark in the file is not applied.
    reader.setAutoTransform(false);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        error = QStringLiteral("Não foi possível abrir a imagem \"%1\": o arquivo não é uma imagem JPEG legível.")
                    .arg(path);
        return false;
    }
    const QSize size = PhotoSize(picture.size());
    QImage canvas(size, QImage::Format_RGB888);
    // Transparent parts of a picture come out white.
    canvas.fill(Qt::white);
    {
        // The inner block ends the painter before the canvas is saved.
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(QPoint(0, 0), size), picture);
    }
    bitmap.clear();
    QBuffer buffer(&bitmap);
    buffer.open(QIODevice::WriteOnly);
    if (!canvas.save(&buffer, "BMP")) {
        error = QStringLiteral("Não foi possível converter a imagem \"%1\".").arg(path);
        return false;
    }
    return true;
}

// Tries the update first and inserts when no row was hit. The values follow the order of the
// question marks, so the bitmap is first in the update and last in the insert.
void StorePhoto(TDatabase& db, int productKey, int slot, const QByteArray& bitmap)
{
    const int updated =
        db.ExecSQL(QStringLiteral("update fotosproduto set foto=? where cod_produto=? and seq_produto=?"),
                   {bitmap, productKey, slot});
    if (updated == 0)
        db.ExecSQL(QStringLiteral("insert into fotosproduto (cod_produto, seq_produto, foto) values (?, ?, ?)"),
                   {productKey, slot, bitmap});
}

} // namespace CadProdutosRules
