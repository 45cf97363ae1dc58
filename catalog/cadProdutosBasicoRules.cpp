/*
 * Holds the product record's decisions as free functions that take the database, a row or plain
 * values and keep no state of their own, so the registration screen can call them at the right
 * moment. A new product goes through PreviewProductKey, NextShortCode and ApplyNewProductDefaults
 * when its row is inserted, and through AssignKeyAtSave just before it is posted; the previewed
 * key ties the two steps together. ReadReuseValues and ApplyReuseValues carry fields from one
 * product to the next. DeleteProduct checks nothing itself, so DeleteRefusal has to be asked
 * first.
 */
#include "catalog/cadProdutosBasicoRules.h"

#include "platform/data/DBTables.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cmath>

namespace cadProdutosBasicoRules {

namespace {

struct TKind {
    const char* Value;
    const char* Caption;
};

// In the order of the screen's choice.
constexpr TKind kKinds[] = {
    {"MERCADORIA PARA REVENDA", "Mercad. p/Revenda"},
    {"MATÉRIA-PRIMA", "Matéria-Prima"},
    {"EMBALAGEM", "Embalagem"},
    {"PRODUTO EM PROCESSO", "Prod. em Processo"},
    {"PRODUTO ACABADO", "Produto Acabado"},
    {"MATERIAL PARA USO E CONSUMO", "Mat.p/ Uso Cons."},
    {"ATIVO IMOBILIZADO", "Ativo Imobilizado"},
    {"APARTAMENTO", "Apartamento"},
    {"KIT", "KIT"},
    {"SERVIÇO", "Serviço"},
    {"LOCAÇÃO", "Locação"},
    {"COMBUSTÍVEL", "Combustível"},
};
// Positions in kKinds, counted from 0. The lists for a line of business change a copy by these
// numbers, so a kind inserted before either entry must move them too.
constexpr int kApartmentIndex = 7;
constexpr int kFuelIndex = 11;

// GEN_ID with step 1 advances the generator and returns the new value; step 0 returns the present
// value and leaves it alone. TakeProductKey uses the first form, PreviewProductKey the second.
QString ProductsGeneratorSql(int step)
{
    return QStringLiteral("SELECT FIRST 1 cast(GEN_ID(GEN_PRODUTOS_ID,%1) as integer) AS NOVOID FROM RDB$DATABASE")
        .arg(step);
}

// Barcodes are text and are compared with the key's digits.
bool KeyIsSomeBarcode(TDatabase& db, int key)
{
    return db.QueryValue(QStringLiteral("SELECT FIRST 1 1 FROM PRODUTOS WHERE COD_BARRAS = ?"), {QString::number(key)})
        .isValid();
}

bool KeyIsSomeShortCode(TDatabase& db, int key)
{
    return db.QueryValue(QStringLiteral("SELECT FIRST 1 1 FROM PRODUTOS WHERE CODIGO = ?"), {key}).isValid();
}

} // namespace

// The disk is asked last, after the unit and an empty folder text are ruled out. The unit must
// match exactly, so "KG/UN" does not count.
bool WritesScaleFiles(const QString& unit, const QString& scaleFolder)
{
    return (unit == QLatin1String("KG") || unit == QLatin1String("BL")) && !scaleFolder.trimmed().isEmpty() &&
           rtl::DirectoryExists(scaleFolder.trimmed());
}

double MarkupFromPrice(double cost, double price, bool clamp)
{
    // A cost of 80 and a price of 100 give 100 x 100 / 80 - 100 = 25. A cost of 100 and a price of
    // 80 give -20, which clamp turns into 0.
    const double markup = cost > 0 ? price * 100 / cost - 100 : 0;
    return clamp && markup < 0 ? 0 : markup;
}

double PriceFromMarkup(double cost, double markup, double price)
{
    // The negated comparison also keeps the price for a NaN markup. Otherwise a cost of 80 with a
    // markup of 25 gives 80 x 25 / 100 + 80 = 100.
    if (!(markup > 0)) return price;
    return rtl::RoundCents(cost * markup / 100 + cost);
}

int PacksOfStock(double stock, double packQuantity)
{
    // Runs before the division, so a pack of 0 never divides. A stock of 25 in packs of 12 gives
    // 2.08, cut to 2.
    if (packQuantity > stock || !(packQuantity > 0)) return 0;
    return int(std::trunc(stock / packQuantity));
}

double WholeUnits(double stock, double unitQuantity)
{
    // 5 / 2 = 2.5 gives 2, while 7 / 2 = 3.5 gives 4.
    return std::nearbyint(stock / unitQuantity); // the default rounding mode: halves to even
}

QString MetresText(double metres)
{
    // Significant decimals counted on the value at eight places.
    QString text = QString::number(metres, 'f', 8);
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    // Chopping the zeros leaves the point in place: 3 becomes "3.", which has no decimals and
    // shows as "03". 1.125 keeps three decimals and is formatted with "0.000"; beyond five, the
    // format stays at five.
    const int dot = text.indexOf(QLatin1Char('.'));
    const int decimals = text.size() - dot - 1;
    if (decimals <= 1) return QString::number(std::llround(metres)).rightJustified(2, QLatin1Char('0'));
    return rtl::FormatFloat(QStringLiteral("0.") + QString(std::min(decimals, 5), QLatin1Char('0')), metres);
}

QStringList ItemKindValues()
{
    QStringList out;
    for (const TKind& k : kKinds) out << QString::fromUtf8(k.Value);
    return out;
}

QStringList ItemKindCaptions()
{
    QStringList out;
    for (const TKind& k : kKinds) out << QString::fromUtf8(k.Caption);
    return out;
}

bool IsContainerLine(const QString& lineOfBusiness)
{
    return lineOfBusiness == QStringLiteral("CAÇAMBAS") || lineOfBusiness == QStringLiteral("LOCAÇÕES");
}

QStringList ItemKindValues(const QString& lineOfBusiness)
{
    QStringList out = ItemKindValues();
    // Values and captions lose the fuel entry at the same index, which keeps the two lists
    // parallel for the radio group.
    if (IsContainerLine(lineOfBusiness)) out.removeAt(kFuelIndex);
    return out;
}

QStringList ItemKindCaptions(const QString& lineOfBusiness)
{
    QStringList out = ItemKindCaptions();
    if (IsContainerLine(lineOfBusiness)) {
        out[kApartmentIndex] = QStringLiteral("Caçamba");
        out.removeAt(kFuelIndex);
    }
    return out;
}

QString InitialItemKind(const QString& lineOfBusiness)
{
    return lineOfBusiness == QStringLiteral("LAVANDERIA") ? kService : kMerchandise;
}

QVariant DefaultGroup(TDatabase& db, int lastGroup)
{
    const QVariant marked = db.QueryValue(
        QStringLiteral("select first 1 codigo_grupo from grupo where grupo_padrao='S' order by codigo_grupo"));
    // A marked group wins over the last one used; with several marked, the query's order picks the
    // lowest code.
    if (marked.isValid() && !marked.isNull()) return marked;
    return lastGroup != 0 ? QVariant(lastGroup) : QVariant();
}

QVariant FirstDepartment(TDatabase& db)
{
    const QVariant v =
        db.QueryValue(QStringLiteral("select first 1 cod_departamento from departamentos order by cod_departamento"));
    return v.isValid() ? v : QVariant();
}

QVariant FirstTaxTable(TDatabase& db)
{
    const QVariant v = db.QueryValue(QStringLiteral("select first 1 cod_impostos from impostos order by cod_impostos"));
    return v.isValid() ? v : QVariant();
}

int PreviewProductKey(TDatabase& db)
{
    const QVariant v = db.QueryValue(ProductsGeneratorSql(0));
    // With the generator at 100 this shows 101 without taking it. Another save can take 101 first,
    // which is why AssignKeyAtSave draws the real key later.
    return v.isValid() ? v.toInt() + 1 : 1;
}

int NextShortCode(TDatabase& db)
{
    // On an empty table coalesce turns the null maximum into 0, so the first code is 1.
    return db.QueryValue(QStringLiteral("SELECT coalesce(max(produtos.codigo),0) as total FROM PRODUTOS")).toInt() + 1;
}

void ApplyNewProductDefaults(TDataSet& row, TDatabase& db, const TNewProductInputs& in, rtl::TDateTime today,
                             int previewedKey, int shortCode)
{
    auto f = [&row](const char* name) { return row.FieldByName(QString::fromLatin1(name)); };
    auto text = [&](const char* name, const QString& v) { f(name)->SetAsString(v); };
    auto number = [&](const char* name, double v) { f(name)->SetAsFloat(v); };
    // An invalid or null value clears the field, so a missing group, department or tax table
    // leaves null there.
    auto value = [&](const char* name, const QVariant& v) {
        if (v.isValid() && !v.isNull()) f(name)->SetValue(v);
        else f(name)->Clear();
    };

    f("NCMINVALIDO")->SetAsInteger(1);
    f("NCMINVALIDO")->Clear();
    f("DT_ALTERACAOPRECO")->SetAsDateTime(today);
    text("PROD_IMPRIMEFICHA", QStringLiteral("S"));
    for (const char* n : {"PROD_PCCOMISSAO", "PROD_FIDELIDADE", "PROD_PROMOCAO", "VL_VENDA_MINIMO"}) number(n, 0);
    text("STATUS_FILME", QStringLiteral("INDISPONÍVEL"));
    for (const char* n : {"QT_ESTOQUE", "QT_ESTOQUE_FISCAL", "MIN_ESTOQUE"}) number(n, 0);
    number("PROD_QTREFERENCIADA", 1);
    text("UNIDADE", QStringLiteral("UN"));
    number("MEDIDA", 1);
    number("CUSTO", 0);
    text("TIPO_ENCOMENDA", QStringLiteral("SEDEX"));
    // LOCADORA starts with the rental kind whatever was saved last; other lines repeat the last
    // kind.
    text("PROD_TIPOITEM", in.LineOfBusiness == QStringLiteral("LOCADORA") ? kRental : in.LastItemKind);
    text("PROD_GERA_COMANDO", QStringLiteral("N"));
    text("PROD_APTO_OCUPADO", QStringLiteral("N"));
    text("STATUS", QStringLiteral("ATIVO"));
    text("NCM", QStringLiteral("00000000"));
    text("VALOR_FIXO", QStringLiteral("S"));
    for (const char* n : {"VL_VENDA", "PC_LUCRO", "VL_PROMOCAO"}) number(n, 0);
    f("DT_ATIVO")->SetAsDateTime(today);
    value("COD_IMPOSTOS", FirstTaxTable(db));
    for (const char* n : {"PROD_QT_ATACADO", "PROD_VLVENDA_ATACADO", "PROD_CUSTO_ATACADO", "PROD_PCLUCRO_ATACADO",
                          "PROD_ESTOQMIN_ATACADO", "PROD_ESTOQ_ATACADO"})
        number(n, 0);
    number("PROD_BONUS", 0);
    value("CODIGO_GRUPO", DefaultGroup(db, in.LastGroupCode));
    text("DOLAR", QStringLiteral("N"));
    text("FABRICANTE", QStringLiteral("OUTROS"));
    value("COD_DEPARTAMENTO", FirstDepartment(db));
    // Provisional: AssignKeyAtSave replaces the key, and CODIGO with it while both still hold the
    // same number.
    f("COD_PRODUTO")->SetAsInteger(previewedKey);
    f("CODIGO")->SetAsInteger(shortCode);
}

int TakeProductKey(TDatabase& db)
{
    auto next = [&db] {
        const int v = db.QueryValue(ProductsGeneratorSql(1)).toInt();
        // 0 is also what an invalid answer converts to; it becomes 1, so 0 is not handed out as a
        // key.
        return v == 0 ? 1 : v;
    };
    int key = next();
    // A key never equals another product's barcode or short code: the counter types either and
    // must reach one product. Skipping a short code may land on a barcode, so both are checked
    // again until neither matches.
    for (;;) {
        while (KeyIsSomeBarcode(db, key)) key = next();
        if (!KeyIsSomeShortCode(db, key)) break;
        key = next();
    }
    return key;
}

int AssignKeyAtSave(TDatabase& db, TDataSet& row, int previewedKey)
{
    TField* code = row.FieldByName(QStringLiteral("CODIGO"));
    // Decided before the key changes. With 101 previewed and CODIGO 101, a drawn key of 103 makes
    // CODIGO 103 and an empty barcode "103". A typed CODIGO of 57 stays, and the empty barcode
    // becomes "57".
    const bool codeFollowsKey = !code->IsNull() && code->AsInteger() == previewedKey;
    const int key = TakeProductKey(db);
    row.FieldByName(QStringLiteral("COD_PRODUTO"))->SetAsInteger(key);
    if (codeFollowsKey) code->SetAsInteger(key);
    TField* barcode = row.FieldByName(QStringLiteral("COD_BARRAS"));
    if (barcode->AsString().isEmpty()) barcode->SetAsString(code->AsString());
    return key;
}

TLinkedValues LinkedValues(double baseStock, double baseFiscalStock, double baseRef, double baseCost, double ownRef)
{
    TLinkedValues v;
    // Avoids dividing by 0; the caller gets Valid false and zeros. A base with stock 10, reference
    // 12 and cost 2 gives, for ownRef 6, a stock of 10 x 12 / 6 = 20 and a cost of 2 x 6 = 12.
    if (ownRef == 0) return v;
    v.Valid = true;
    v.Stock = baseStock * baseRef / ownRef;
    v.FiscalStock = baseFiscalStock * baseRef / ownRef;
    v.Cost = baseCost * ownRef;
    return v;
}

QString FilmStatus(double stock) { return stock > 0 ? QStringLiteral("DISPONÍVEL") : QStringLiteral("INDISPONÍVEL"); }

QString LabelName(const QString& name) { return rtl::Copy(name, 1, 22); }

void ApplyStatusDate(TDataSet& row, rtl::TDateTime today)
{
    const QString status = row.FieldByName(QStringLiteral("STATUS"))->AsString();
    TField* inactive = row.FieldByName(QStringLiteral("DT_INATIVO"));
    // A date already present is kept, so setting INATIVO again does not move it.
    if (status == QStringLiteral("INATIVO") && inactive->IsNull()) inactive->SetAsDateTime(rtl::DateOf(today));
    else if (status == QStringLiteral("ATIVO") && !inactive->IsNull()) inactive->Clear();
}

QString LmcFlagFor(const QString& itemKind) { return itemKind == kFuel ? QStringLiteral("S") : QStringLiteral("N"); }

QString KeyFilter(int key) { return QStringLiteral("COD_PRODUTO=") + QString::number(key); }

QString ShortCodeFilter(int code) { return QStringLiteral("CODIGO=") + QString::number(code); }

bool IsScaleLabelCandidate(const QString& text, bool emptyWhenEntered, const QString& lineOfBusiness)
{
    return (text.size() == 13 || text.size() == 7) && text.startsWith(QLatin1Char('2')) && emptyWhenEntered &&
           lineOfBusiness == QStringLiteral("MERCADO");
}

QString ScaleLabelItemCode(const QString& text) { return rtl::Copy(text, 1, 7); }

bool LooksLikeShortCode(const QString& text)
{
    // Eight digits at most, so a later toInt on the text cannot overflow an int.
    if (text.isEmpty() || text.size() >= 9) return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

bool AcceptsFiscalCodeKey(QChar key)
{
    const ushort u = key.unicode();
    return (u >= '0' && u <= '9') || u == 8 || u == 3 || u == 22 || u == 24;
}

// ---- Save and delete -----------------------------------------------------------------------

namespace {
// The order is a contract: index i here is Values[i] in TReuseValues, and the screen reads
// Values[6] as the linked product.
const char* const kReuseFields[] = {"NOME_PRODUTO",     "NCM",          "EX_TIPI", "UNIDADE", "NOME_VULGAR",
                                    "PROD_LOCALIZACAO", "COD_VASILHAME"};
}

TReuseValues ReadReuseValues(TDataSet& row)
{
    TReuseValues v;
    v.Set = true;
    for (int i = 0; i < 7; ++i) v.Values[i] = row.FieldByName(QString::fromLatin1(kReuseFields[i]))->Value();
    return v;
}

void ApplyReuseValues(TDataSet& row, const TReuseValues& v)
{
    // A default TReuseValues has Set false and leaves the row as it is; once Set, stored nulls are
    // written back as nulls.
    if (!v.Set) return;
    for (int i = 0; i < 7; ++i) {
        TField* f = row.FieldByName(QString::fromLatin1(kReuseFields[i]));
        if (v.Values[i].isNull() || !v.Values[i].isValid()) f->Clear();
        else f->SetValue(v.Values[i]);
    }
}

bool KeepsComposition(const QString& kind) { return kind == kFinished || kind == kInProcess || kind == kKit; }

QString DeleteRefusal(TDatabase& db, int key)
{
    const QVariant sale =
        db.QueryValue(QStringLiteral("select first 1 nota_fiscal from vendaitem where cod_produto=?"), {key});
    if (sale.isValid())
        return QStringLiteral("Este produto já está incluso na venda nº ") + sale.toString() +
               QStringLiteral(". Favor excluir a venda para excluir o produto!");
    const QVariant purchase =
        db.QueryValue(QStringLiteral("select first 1 nf_compra from compraitem where cod_produto=?"), {key});
    if (purchase.isValid())
        return QStringLiteral("Este produto já está incluso na compra nº ") + purchase.toString() +
               QStringLiteral(". Favor excluir a compra para excluir o produto!");
    return QString();
}

void DeleteProduct(TDatabase& db, int key)
{
    // Commit is reached after all six deletes have run, so an exception in one of them leaves the
    // guard uncommitted. The rows that refer to the product go first, its own row last.
    TTransactionGuard guard(&db, QStringLiteral("product delete"));
    for (const char* sql : {"delete from kit where cod_produto_kit=?", "delete from fotosproduto where cod_produto=?",
                            "delete from cad_preco where cod_produto=?", "delete from cad_prodfor where cod_produto=?",
                            "delete from log_produtos where cod_produto=?", "delete from produtos where cod_produto=?"})
        db.ExecSQL(QString::fromLatin1(sql), {key});
    guard.Commit();
}

} // namespace cadProdutosBasicoRules

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <cmath>

namespace cadProdutosBasicoRules {

int Ean13CheckDigit(const QString& body)
{
    int sum = 0;
    bool three = true;
    for (int i = body.size() - 1; i >= 0; --i) {
        sum += body.at(i).digitValue() * (three ? 3 : 1);
        three = !three;
    }
    // The outer remainder turns 10 into 0 when the sum ends in 0. For "100000000005" the sum is 5
    // x 3 + 1 x 1 = 16, so the digit is 4.
    return (10 - sum % 10) % 10;
}

QString InternalBarcode(qint64 shortCode)
{
    const QString body = QLatin1Char('1') + QStringLiteral("%1").arg(shortCode, 11, 10, QLatin1Char('0'));
    return body + QString::number(Ean13CheckDigit(body));
}

QString NextWeighedBarcode(qint64 lastUsed)
{
    const QString next = QString::number(lastUsed + 1);
    // A lastUsed of 0 gives "1", the sign that no code is in use; 2000001 gives "2000002".
    return next == QLatin1String("1") ? QStringLiteral("2000001") : next;
}

QSize PhotoSize(const QSize& picture)
{
    if (picture.width() <= 400) return picture;
    // The ratio as a percentage kept to four decimals, then whole pixels.
    const double percent = rtl::RoundDecimals(400.0 / picture.width() * 100.0, 4);
    // A picture of 3000 x 1000 has a ratio of 13.3333 percent, so its height becomes 133.
    return QSize(400, int(std::lround(picture.height() * percent / 100.0)));
}

bool PhotoBitmap(const QString& path, QByteArray& bitmap)
{
    QImageReader reader(path);
    // Pixels are taken as stored: an orientation tag in the file does not turn the picture.
    reader.setAutoTransform(false);
    QImage image = reader.read();
    if (image.isNull()) return false;
    const QSize size = PhotoSize(image.size());
    if (size != image.size()) image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    bitmap = BitmapBytes(image);
    return !bitmap.isEmpty();
}

QByteArray BitmapBytes(const QImage& picture)
{
    QByteArray bytes;
    if (picture.isNull()) return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Format_RGB888 has no alpha channel, so transparency is dropped. A failed save empties the
    // bytes, which PhotoBitmap reports as false.
    if (!picture.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP")) bytes.clear();
    return bytes;
}

const char* const kFiscalPresetFields[8] = {"COD_CFOP_DENTRO",       "COD_CFOP_FORA",   "COD_CFOP_DENTRO_ENTRADA",
                                            "COD_CFOP_FORA_ENTRADA", "CST_DENTRO",      "CST_FORA",
                                            "CST_DENTRO_ENTRADA",    "CST_FORA_ENTRADA"};

QStringList FiscalPreset(const QString& caption)
{
    static const struct {
        const char* Caption;
        const char* Values[8];
    } kPresets[] = {
        {"Bebidas Sorvetes e Cigarros", {"5.405", "6.404", "1.403", "2.403", "500", "500", "060", "060"}},
        {"Indust.", {"5.101", "6.101", "1.102", "2.102", "102", "102", "090", "090"}},
        {"Acabado", {"5.102", "6.102", "1.102", "2.102", "102", "102", "090", "090"}},
        {"Demais", {"5.102", "6.102", "1.102", "2.102", "900", "900", "090", "090"}},
    };
    // The caption is compared exactly; one that matches no entry, such as "Limpar", falls through
    // to eight empty strings.
    for (const auto& p : kPresets)
        if (caption == QLatin1String(p.Caption)) {
            QStringList values;
            for (const char* v : p.Values) values << QString::fromLatin1(v);
            return values;
        }
    return QStringList(8, QString());
}

} // namespace cadProdutosBasicoRules
