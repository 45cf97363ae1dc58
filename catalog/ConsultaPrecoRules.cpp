#include "catalog/ConsultaPrecoRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/win/Paths.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <optional>

namespace ConsultaPrecoRules {

namespace {

// Accent- and case-insensitive comparisons fold both sides with the Unicode collation.
const char* const kFold = " collate unicode_ci_ai";

// Builds conditions while numbering their parameters.
class TBuilder {
public:
    explicit TBuilder(TSearchStatement& st) : st_(st) {}
    QString Param(const QVariant& v)
    {
        const QString name = QStringLiteral("p%1").arg(st_.Params.size() + 1);
        st_.Params.append({name, v});
        return QLatin1Char(':') + name;
    }
    // A text parameter wide enough for any column it meets.
    QString Text(const QString& v) { return QStringLiteral("cast(%1 as varchar(200))").arg(Param(v)); }
    QString Int(int v) { return Param(v); }

private:
    TSearchStatement& st_;
};

QString Folded(const QString& column) { return QStringLiteral("(%1%2)").arg(column, QLatin1String(kFold)); }

// An accent-insensitive comparison: a text of plain characters only (one byte each) is compared
// with the word folded here, cheaply; only texts with accents go through the Unicode collation.
QString FoldedCompare(TBuilder& b, const QString& column, const QString& op, const QString& word)
{
    const QString plain = FuncoesU::StripAccents(word).toUpper();
    return QStringLiteral("((octet_length(%1) = char_length(%1) and %1 %2 %3) or (octet_length(%1) > char_length(%1) "
                          "and %4 %2 %5))")
        .arg(column, op, b.Text(plain), Folded(column), b.Text(word));
}

// column holds the word somewhere, folded or plain.
QString Holds(TBuilder& b, const QString& column, bool fold, const QString& word)
{
    if (fold) return FoldedCompare(b, column, QStringLiteral("containing"), word);
    return QStringLiteral("position(%1 in %2) > 0").arg(b.Text(word), column);
}

QString AllWords(TBuilder& b, const QString& column, bool fold, const QStringList& words)
{
    QStringList parts;
    if (!fold) {
        for (const QString& w : words) parts << Holds(b, column, false, w);
        return QLatin1Char('(') + parts.join(QStringLiteral(" and ")) + QLatin1Char(')');
    }
    // The test for accents once per column, then every word on the cheap or the folded side.
    QStringList plain, folded;
    for (const QString& w : words) {
        plain << QStringLiteral("%1 containing %2").arg(column, b.Text(FuncoesU::StripAccents(w).toUpper()));
        folded << QStringLiteral("%1 containing %2").arg(Folded(column), b.Text(w));
    }
    return QStringLiteral(
               "((octet_length(%1) = char_length(%1) and %2) or (octet_length(%1) > char_length(%1) and %3))")
        .arg(column, plain.join(QStringLiteral(" and ")), folded.join(QStringLiteral(" and ")));
}

// The folded search texts of the products (PRODUTOS_BUSCA, db/schema/72_busca_produtos.sql): a
// word folded with the same table occurs there in every product the full comparison matches, so
// the search reads that narrow table whole and compares in full only the products it leaves.
// A product whose texts could not be folded has no folded text and is always compared in full.
const QHash<QChar, QChar>& SearchFoldTable()
{
    static const QHash<QChar, QChar> table = [] {
        const QString from =
            QStringLiteral("ÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝĀĂĄĆĈĊČĎĒĔĖĘĚĜĞĠĢĤĨĪĬĮİĴĶĹĻĽŃŅŇŌŎŐŔŖŘŚŜŞŠŢŤŨŪŬŮŰŲŴŶŸŹŻŽ");
        const QString to =
            QStringLiteral("AAAAAACEEEEIIIINOOOOOUUUUYAAACCCCDEEEEEGGGGHIIIIIJKLLLNNNOOORRRSSSSTTUUUUUUWYYZZZ");
        QHash<QChar, QChar> t;
        for (qsizetype i = 0; i < from.size(); ++i) t.insert(from[i], to[i]);
        return t;
    }();
    return table;
}

bool IsPrintableAscii(QChar c) { return c.unicode() >= 0x20 && c.unicode() <= 0x7e; }

// A typed text folded as the database folds the products' texts: capitals, then accented
// capitals to plain letters. Nothing when a character is one the folding does not know: the
// full comparison may treat it in ways the table does not follow.
std::optional<QString> SearchFold(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (IsPrintableAscii(c)) {
            out += c.toUpper();
            continue;
        }
        // Latin letters only: there the server's capitals are the program's.
        if (c.unicode() < 0xc0 || c.unicode() > 0x17f) return std::nullopt;
        const QChar u = c.toUpper();
        if (IsPrintableAscii(u)) {
            out += u;
            continue;
        }
        const auto it = SearchFoldTable().constFind(u);
        if (it == SearchFoldTable().constEnd()) return std::nullopt;
        out += it.value();
    }
    return out;
}

// Necessary conditions over the folded texts (x.BUSCA), gathered while the text condition is
// built: one alternative per alternative of the condition, dropped whole as soon as one of
// them has no such condition (or a word cannot be folded).
class TPrefilter {
public:
    // Every word somewhere in the folded texts.
    void AllOf(const QStringList& words)
    {
        QList<QStringList> conj;
        for (const QString& w : words) conj << Forms(w);
        alternatives_ << conj;
    }
    // The text somewhere in the folded texts.
    void Holds(const QString& text) { alternatives_ << QList<QStringList>{Forms(text)}; }
    // A text of digits, as the folding leaves it.
    void HoldsDigits(const QString& digits) { alternatives_ << QList<QStringList>{{digits}}; }
    void Drop() { usable_ = false; }
    bool Usable() const { return usable_ && !alternatives_.isEmpty(); }
    // "(x.BUSCA is null or ...)"; only when Usable().
    QString Condition(TBuilder& b) const
    {
        QStringList ors;
        for (const QList<QStringList>& conj : alternatives_) {
            QStringList ands;
            for (const QStringList& forms : conj) {
                QStringList any;
                for (const QString& f : forms) any << QStringLiteral("x.BUSCA containing %1").arg(b.Text(f));
                ands << QLatin1Char('(') + any.join(QStringLiteral(" or ")) + QLatin1Char(')');
            }
            ors << QLatin1Char('(') + ands.join(QStringLiteral(" and ")) + QLatin1Char(')');
        }
        return QStringLiteral("(x.BUSCA is null or %1)").arg(ors.join(QStringLiteral(" or ")));
    }

private:
    // A word as the folded texts hold it wherever a comparison of the condition matches it:
    // folded (the accent-insensitive ones, and the case-sensitive ones, which the capitals of
    // the folding cover), and as the plain comparisons of texts without accents take it.
    QStringList Forms(const QString& word)
    {
        const std::optional<QString> folded = SearchFold(word);
        if (!folded) {
            usable_ = false;
            return {};
        }
        QStringList forms{*folded};
        const QString plain = FuncoesU::StripAccents(word).toUpper();
        if (std::all_of(plain.cbegin(), plain.cend(), IsPrintableAscii) && !forms.contains(plain)) forms << plain;
        return forms;
    }
    bool usable_ = true;
    QList<QList<QStringList>> alternatives_;
};

const QString kTypeApartment = QStringLiteral("APARTAMENTO");

QString ProductColumns(bool priceRow)
{
    const QString base = QStringLiteral("b.COD_PRODUTO is not null");
    QStringList c;
    c << QStringLiteral("p.CODIGO") << QStringLiteral("p.COD_PRODUTO")
      << (priceRow
              ? QStringLiteral("cast(coalesce(nullif(c.PRECO_BARRAS, ''), p.COD_BARRAS) as varchar(32)) as COD_BARRAS")
              : QStringLiteral("cast(p.COD_BARRAS as varchar(32)) as COD_BARRAS"))
      << (priceRow
              ? QStringLiteral(
                    "cast(substring(p.NOME_PRODUTO || ' - ' || coalesce(c.PRECO_DESCRICAO, '') from 1 for 150) "
                    "as varchar(150)) as NOME_PRODUTO")
              : QStringLiteral(
                    "cast(substring(p.NOME_PRODUTO || ' ' || coalesce(p.PROD_TAMANHO, '') || ' ' || "
                    "coalesce(p.PROD_COR, '') || ' ' || coalesce(lpad(cast(p.PROD_APTO as varchar(11)), 3, '0'), '') "
                    "from 1 for 150) as varchar(150)) as NOME_PRODUTO"))
      << QStringLiteral("p.NOME_VULGAR") << QStringLiteral("p.FABRICANTE") << QStringLiteral("p.PROD_TIPOITEM")
      << QStringLiteral("p.PROD_SUBST");
    // A unit count of zero or none counts as one, so a product never breaks the list.
    const QString perUnit = QStringLiteral("coalesce(nullif(p.QT_UND, 0), 1)");
    const QString perRef = QStringLiteral("coalesce(nullif(p.PROD_QTREFERENCIADA, 0), 1)");
    if (priceRow) {
        c << QStringLiteral("cast(case when p.PROD_TIPOITEM in ('APARTAMENTO', 'KIT', 'SERVIÇO') then 0 "
                            "else p.QT_ESTOQUE / %1 end as double precision) as QT_ESTOQUE")
                 .arg(perUnit)
          << QStringLiteral("cast(p.QT_ESTOQUE_FISCAL / %1 as double precision) as QT_ESTOQUE_FISCAL").arg(perUnit)
          << QStringLiteral("p.COD_PRODUTO")
          << QStringLiteral("cast(case when %1 then b.CUSTO else p.CUSTO end as double precision) as CUSTO").arg(base);
    } else {
        c << QStringLiteral(
                 "cast(case when p.PROD_TIPOITEM in ('APARTAMENTO', 'KIT', 'SERVIÇO') then 0 "
                 "when %1 then b.QT_ESTOQUE / %2 else p.QT_ESTOQUE / %3 end as double precision) as QT_ESTOQUE")
                 .arg(base, perRef, perUnit)
          << QStringLiteral("cast(case when %1 then b.QT_ESTOQUE_FISCAL / %2 else p.QT_ESTOQUE_FISCAL / %3 end "
                            "as double precision) as QT_ESTOQUE_FISCAL")
                 .arg(base, perRef, perUnit)
          << QStringLiteral("p.COD_PRODUTO")
          << QStringLiteral("cast(case when %1 then b.CUSTO * coalesce(p.PROD_QTREFERENCIADA, 0) else p.CUSTO end "
                            "as double precision) as CUSTO")
                 .arg(base);
    }
    c << QStringLiteral("p.MEDIDA") << QStringLiteral("p.UNIDADE") << QStringLiteral("p.NCM")
      << (priceRow ? QStringLiteral("cast(c.PRECO_VALOR as double precision) as VL_VENDA")
                   : QStringLiteral("cast(case when p.VALOR_FIXO = 'S' then p.VL_VENDA else "
                                    "coalesce(p.CUSTO, 0) + coalesce(p.CUSTO, 0) * coalesce(p.PC_LUCRO, 0) / 100 end "
                                    "as double precision) as VL_VENDA"))
      << QStringLiteral("p.PROD_QT_ATACADO") << QStringLiteral("g.GRUPO") << QStringLiteral("p.VALOR_FIXO")
      << QStringLiteral("p.PC_LUCRO") << QStringLiteral("p.PROD_CUSTO_ATACADO")
      << QStringLiteral("p.PROD_PCLUCRO_ATACADO") << QStringLiteral("p.PROD_VLVENDA_ATACADO")
      << QStringLiteral("p.PROD_VLFIXO_ATACADO") << QStringLiteral("p.PROD_LOCALIZACAO") << QStringLiteral("p.IMEI")
      << QStringLiteral("d.DEPARTAMENTO") << QStringLiteral("p.NCMINVALIDO") << QStringLiteral("s.SUBGRUPO_DESCRICAO")
      << QStringLiteral("p.MIN_ESTOQUE")
      << (priceRow ? QStringLiteral("c.PRECO_CODIGO") : QStringLiteral("cast(null as integer) as PRECO_CODIGO"))
      << QStringLiteral("p.STATUS");
    return c.join(QStringLiteral(", "));
}

// Where the rows of a part of the search come from.
enum class TSource {
    Products,
    PriceRows,
    // The folded texts lead ("+ 0" keeps the server from reading the products first); the
    // products they leave are read by their key.
    SearchTexts,
    // The same, in the order of the list's names kept beside the folded texts: the server sorts
    // the narrow rows that pass the folded texts' condition alone, and the products are read by
    // key in that order (the outer joins keep the order of their first table), instead of
    // sorting the products' wide rows. The products' conditions apply as the rows are read, so
    // the first rows of the list cost only their own reads.
    SearchTextsByName,
};

// searchTexts: the condition over the folded texts (x.BUSCA) of SearchTextsByName.
QStringList ProductSource(TSource source, const QString& searchTexts = {})
{
    QStringList l;
    switch (source) {
    case TSource::PriceRows:
        l << QStringLiteral("from CAD_PRECO c") << QStringLiteral("join PRODUTOS p on p.COD_PRODUTO = c.COD_PRODUTO");
        break;
    case TSource::SearchTexts:
        l << QStringLiteral("from PRODUTOS_BUSCA x")
          << QStringLiteral("join PRODUTOS p on p.COD_PRODUTO = x.COD_PRODUTO + 0");
        break;
    case TSource::SearchTextsByName:
        // "rows" makes the server sort here: an order in a derived table is kept only with it.
        l << QStringLiteral("from (select x.COD_PRODUTO from PRODUTOS_BUSCA x where %1").arg(searchTexts)
          << QStringLiteral("      order by x.NOME, x.COD_PRODUTO rows 2147483647) x")
          << QStringLiteral("left join PRODUTOS p on p.COD_PRODUTO = x.COD_PRODUTO");
        break;
    case TSource::Products: l << QStringLiteral("from PRODUTOS p"); break;
    }
    l << QStringLiteral("left join PRODUTOS b on b.COD_PRODUTO = p.COD_VASILHAME")
      << QStringLiteral("left join GRUPO g on g.CODIGO_GRUPO = p.CODIGO_GRUPO")
      << QStringLiteral("left join CAD_SUBGRUPO s on s.SUBGRUPO_CODIGO = p.SUBGRUPO_CODIGO")
      << QStringLiteral("left join DEPARTAMENTOS d on d.COD_DEPARTAMENTO = p.COD_DEPARTAMENTO");
    return l;
}

// The text condition of a product; pre, when given, gathers its necessary
// conditions over the folded texts.
QString TextCondition(TBuilder& b, const TSearchInput& in, bool exactBarcode, TPrefilter* pre = nullptr)
{
    TPrefilter unused;
    if (!pre) pre = &unused;
    const QString t = in.Text;
    const QString digits = FuncoesU::OnlyDigits(t);
    if (in.CodeFieldActive) {
        pre->Drop();
        QString cond;
        if (in.Code.isEmpty()) {
            cond = QStringLiteral("1 = 1");
        } else {
            // A code that is no whole number names no product.
            bool ok = false;
            const int code = in.Code.trimmed().toInt(&ok);
            cond = ok ? QStringLiteral("p.CODIGO = %1").arg(b.Int(code)) : QStringLiteral("1 = 0");
        }
        if (!in.Code.isEmpty() && digits.size() > 6)
            cond = QStringLiteral("(%1 or %2)").arg(cond, Holds(b, QStringLiteral("p.COD_BARRAS"), false, in.Code));
        return cond;
    }
    if (exactBarcode) {
        pre->Drop();
        // Thirteen digits: case plays no part, and the indexes of both columns serve.
        const QString v = b.Text(t);
        return QStringLiteral("(p.COD_BARRAS = %1 or p.IMEI = %1)").arg(v);
    }
    QString cond;
    if (in.SortColumn == QLatin1String("GRUPO")) {
        cond = Holds(b, QStringLiteral("g.GRUPO"), true, t);
        pre->Drop(); // group names are not among the folded texts
    } else if (in.StartsWith || t.trimmed().size() == 1) {
        pre->Holds(t);
        QStringList parts;
        for (const char* col : {"p.NOME_PRODUTO", "p.FABRICANTE", "p.NOME_VULGAR", "p.COD_BARRAS"})
            parts << FoldedCompare(b, QString::fromLatin1(col), QStringLiteral("starting with"), t);
        cond = QLatin1Char('(') + parts.join(QStringLiteral(" or ")) + QLatin1Char(')');
    } else {
        const QStringList words = Words(t);
        pre->AllOf(words);
        QStringList parts;
        for (const char* col : {"p.NOME_PRODUTO", "p.FABRICANTE", "p.NOME_VULGAR", "d.DEPARTAMENTO", "p.PROD_COR"})
            parts << AllWords(b, QString::fromLatin1(col), true, words);
        for (const char* col : {"p.COD_BARRAS", "p.PROD_TAMANHO"})
            parts << AllWords(b, QString::fromLatin1(col), false, words);
        cond = QLatin1Char('(') + parts.join(QStringLiteral(" or ")) + QLatin1Char(')');
    }
    const QString trimmed = t.trimmed();
    const bool allDigits = FuncoesU::OnlyDigits(trimmed) == trimmed;
    if (digits.size() > 3 || allDigits) {
        pre->Holds(t);
        pre->HoldsDigits(digits);
        const QString tv = b.Text(t);
        cond =
            QStringLiteral("(%1 or p.COD_BARRAS = %2 or p.COD_BARRAS = %3 or position(%2 in p.COD_BARRAS) > 0 or %4)")
                .arg(cond, tv, b.Text(digits),
                     FoldedCompare(b, QStringLiteral("p.IMEI"), QStringLiteral("containing"), t));
    }
    if (!in.Code.isEmpty() && digits.size() > 6) {
        pre->Holds(in.Code);
        cond = QStringLiteral("(%1 or %2)").arg(cond, Holds(b, QStringLiteral("p.COD_BARRAS"), false, in.Code));
    }
    return cond;
}

QString StatusFilter(const TSearchInput& in) { return in.Inactive ? QString() : QStringLiteral("p.STATUS = 'ATIVO'"); }

QString TypeFilter(const TSearchInput& in)
{
    if (in.ResaleOnly && in.Apartments)
        return QStringLiteral(
            "p.PROD_TIPOITEM in ('APARTAMENTO', 'MERCADORIA PARA REVENDA', 'KIT', 'PRODUTO ACABADO', 'SERVIÇO')");
    if (in.ResaleOnly)
        return QStringLiteral("p.PROD_TIPOITEM in ('MERCADORIA PARA REVENDA', 'KIT', 'PRODUTO ACABADO', 'SERVIÇO')");
    if (in.Apartments) return QStringLiteral("p.PROD_TIPOITEM = 'APARTAMENTO'");
    return QStringLiteral("p.PROD_TIPOITEM <> 'APARTAMENTO'");
}

// Filters 1 to 6 of a product.
QStringList Filters(TBuilder& b, const TSearchInput& in)
{
    QStringList f;
    if (!in.Inactive) f << StatusFilter(in);
    if (in.OnlyInStock) f << QStringLiteral("p.QT_ESTOQUE > 0");
    f << TypeFilter(in);
    if (in.TouchLayout) f << QStringLiteral("p.PROD_TIPOITEM <> 'APARTAMENTO'");
    if (in.InvalidNcmOnly) f << QStringLiteral("p.NCMINVALIDO = 1");
    if (in.GroupFilter >= 0) f << QStringLiteral("p.CODIGO_GRUPO = %1").arg(b.Int(in.GroupFilter));
    if (in.SubgroupFilter >= 0) f << QStringLiteral("p.SUBGRUPO_CODIGO = %1").arg(b.Int(in.SubgroupFilter));
    return f;
}

QString KeyFilter(TBuilder& b, const TSearchInput& in)
{
    if (in.ProductKeyFilter.isEmpty()) return QStringLiteral("1 = 0");
    // The server takes at most 1500 values in one list.
    QStringList lists;
    for (qsizetype i = 0; i < in.ProductKeyFilter.size(); i += 1000) {
        QStringList keys;
        for (qsizetype j = i; j < qMin(i + 1000, in.ProductKeyFilter.size()); ++j)
            keys << b.Int(in.ProductKeyFilter[j]);
        lists << QStringLiteral("p.COD_PRODUTO in (%1)").arg(keys.join(QStringLiteral(", ")));
    }
    return QLatin1Char('(') + lists.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

QString Where(const QStringList& conds) { return QStringLiteral("where ") + conds.join(QStringLiteral("\n  and ")); }

} // namespace

const QStringList& ResultColumns()
{
    static const QStringList cols = {QStringLiteral("CODIGO"),
                                     QStringLiteral("COD_PRODUTO"),
                                     QStringLiteral("COD_BARRAS"),
                                     QStringLiteral("NOME_PRODUTO"),
                                     QStringLiteral("NOME_VULGAR"),
                                     QStringLiteral("FABRICANTE"),
                                     QStringLiteral("PROD_TIPOITEM"),
                                     QStringLiteral("PROD_SUBST"),
                                     QStringLiteral("QT_ESTOQUE"),
                                     QStringLiteral("QT_ESTOQUE_FISCAL"),
                                     QStringLiteral("COD_PRODUTO"),
                                     QStringLiteral("CUSTO"),
                                     QStringLiteral("MEDIDA"),
                                     QStringLiteral("UNIDADE"),
                                     QStringLiteral("NCM"),
                                     QStringLiteral("VL_VENDA"),
                                     QStringLiteral("PROD_QT_ATACADO"),
                                     QStringLiteral("GRUPO"),
                                     QStringLiteral("VALOR_FIXO"),
                                     QStringLiteral("PC_LUCRO"),
                                     QStringLiteral("PROD_CUSTO_ATACADO"),
                                     QStringLiteral("PROD_PCLUCRO_ATACADO"),
                                     QStringLiteral("PROD_VLVENDA_ATACADO"),
                                     QStringLiteral("PROD_VLFIXO_ATACADO"),
                                     QStringLiteral("PROD_LOCALIZACAO"),
                                     QStringLiteral("IMEI"),
                                     QStringLiteral("DEPARTAMENTO"),
                                     QStringLiteral("NCMINVALIDO"),
                                     QStringLiteral("SUBGRUPO_DESCRICAO"),
                                     QStringLiteral("MIN_ESTOQUE"),
                                     QStringLiteral("PRECO_CODIGO"),
                                     QStringLiteral("STATUS")};
    return cols;
}

int ResultColumnPosition(const QString& field)
{
    const qsizetype i = ResultColumns().indexOf(field.trimmed().toUpper());
    return i < 0 ? 0 : int(i) + 1;
}

bool IsBarcodeText(const QString& text) { return text.size() == 13 && FuncoesU::OnlyDigits(text) == text; }

bool BarcodeExists(TDatabase& db, const QString& text)
{
    if (!IsBarcodeText(text)) return false;
    // Thirteen digits have no case: the barcode index serves.
    return db
        .QueryValue(QStringLiteral("select first 1 1 from PRODUTOS where COD_BARRAS = cast(? as varchar(32))"), {text})
        .isValid();
}

int SubgroupProductCount(TDatabase& db, int group, bool inactive)
{
    QString sql =
        QStringLiteral("select count(*) from PRODUTOS p join CAD_SUBGRUPO s on s.SUBGRUPO_CODIGO = p.SUBGRUPO_CODIGO "
                       "where s.CODIGO_GRUPO = ?");
    if (!inactive) sql += QStringLiteral(" and p.STATUS = 'ATIVO'");
    return db.QueryValue(sql, {group}).toInt();
}

QStringList Words(const QString& text)
{
    QStringList w = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (w.isEmpty()) w << QString();
    return w;
}

bool ListsPriceRows(const TSearchInput& in)
{
    if (in.TouchLayout || in.HasProductKeyFilter) return false;
    const QString lob = in.LineOfBusiness.trimmed().toUpper();
    return (in.BrowseMode && lob != QLatin1String("MERCADO")) || lob == QLatin1String("LANCHONETE");
}

TSearchStatement BuildSearch(const TSearchInput& in, bool exactBarcode)
{
    TSearchStatement st;
    TBuilder b(st);
    const QString productCols = ProductColumns(false);
    const QString priceCols = ProductColumns(true);

    // Given product keys, the correction list is those products, whatever their NCM.
    if (in.Text.isEmpty() && in.TaxFixMode && !in.HasProductKeyFilter) {
        st.Lines << QStringLiteral("select ") + productCols << ProductSource(TSource::Products)
                 << QStringLiteral("where p.STATUS = 'ATIVO' and coalesce(p.NCM, '') <> '00000000'")
                 << QStringLiteral("  and not exists (select 1 from CAD_NCM n where n.NCM_CODIGO = p.NCM)");
        return st;
    }
    if (in.Text.isEmpty() && !in.SaleNumber.isEmpty()) {
        const QString sale = b.Text(in.SaleNumber);
        const QString items =
            QStringLiteral("p.COD_PRODUTO in (select i.COD_PRODUTO from VENDAITEM i where "
                           "cast(i.NOTA_FISCAL as varchar(20)) = %1 and coalesce(i.QTDECANCELADA, 0) = 0)")
                .arg(sale);
        st.Lines << QStringLiteral("select ") + productCols << ProductSource(TSource::Products)
                 << QStringLiteral("where ") + items << QStringLiteral("union all")
                 << QStringLiteral("select ") + priceCols << ProductSource(TSource::PriceRows)
                 << QStringLiteral("where ") + items << QStringLiteral("order by 4");
        return st;
    }

    TPrefilter pre;
    const QString text = TextCondition(b, in, exactBarcode, &pre);
    // A list of product keys is read by the keys' index instead.
    if (in.HasProductKeyFilter) pre.Drop();
    const bool priceRows = ListsPriceRows(in);
    const int sortPos = in.SortColumn == QLatin1String("NOME_PRODUTO") ? 0 : ResultColumnPosition(in.SortColumn);
    const bool byName = sortPos == 0 || sortPos == 4;
    TSource source = TSource::Products;
    if (pre.Usable()) source = byName && !priceRows ? TSource::SearchTextsByName : TSource::SearchTexts;
    QStringList productConds;
    QString searchTexts;
    if (source == TSource::SearchTexts) productConds << pre.Condition(b);
    if (source == TSource::SearchTextsByName) {
        searchTexts = pre.Condition(b);
        // A product gone since its folded texts were read is no row of the list.
        productConds << QStringLiteral("p.COD_PRODUTO is not null");
    }
    productConds << text << Filters(b, in);
    if (in.ScaleOnly)
        productConds << QStringLiteral(
            "p.UNIDADE in ('KG', 'BL') and char_length(p.COD_BARRAS) = 7 and p.COD_BARRAS starting with '2'");
    if (in.HasProductKeyFilter) productConds << KeyFilter(b, in);
    st.Lines << QStringLiteral("select ") + productCols << ProductSource(source, searchTexts) << Where(productConds);

    if (priceRows) {
        const QString again = TextCondition(b, in, exactBarcode);
        QStringList matched{again};
        matched << Filters(b, in);
        const QString t = in.Text;
        QString described;
        if (t.trimmed().size() == 1)
            described = FoldedCompare(b, QStringLiteral("c.PRECO_DESCRICAO"), QStringLiteral("starting with"), t);
        else described = AllWords(b, QStringLiteral("c.PRECO_DESCRICAO"), true, Words(t));
        QStringList describedConds{described};
        if (!in.Inactive) describedConds << StatusFilter(in);
        describedConds << TypeFilter(in);
        QStringList priceConds{
            QStringLiteral("((%1)\n   or (%2))")
                .arg(matched.join(QStringLiteral(" and ")), describedConds.join(QStringLiteral(" and ")))};
        if (in.ScaleOnly) {
            const QString bar = QStringLiteral("coalesce(nullif(c.PRECO_BARRAS, ''), p.COD_BARRAS)");
            priceConds << QStringLiteral("char_length(%1) = 7 and %1 starting with '2' and p.UNIDADE in ('KG', 'BL')")
                              .arg(bar);
        }
        st.Lines << QStringLiteral("union all") << QStringLiteral("select ") + priceCols
                 << ProductSource(TSource::PriceRows) << Where(priceConds);
    }

    // In name order already (x.NOME is the product's column 4; equal names in the order of their keys).
    if (source != TSource::SearchTextsByName)
        st.Lines << (byName ? QStringLiteral("order by 4") : QStringLiteral("order by %1, 4").arg(sortPos));
    return st;
}

void Prepare(TQuery& query, const TSearchStatement& statement)
{
    query.Close();
    query.SQL.Clear();
    for (const QString& l : statement.Lines) query.SQL.Add(l);
    for (const auto& [name, value] : statement.Params) {
        TParam& p = query.ParamByName(name);
        if (value.typeId() == QMetaType::Int) p.SetAsInteger(value.toInt());
        else p.SetAsString(value.toString());
    }
}

void WriteStatementFile(const TSearchStatement& statement)
{
    QFile f(win::MapFileForWriting(QStringLiteral("c:\\rivurudi\\busca.txt")));
    const QByteArray text = statement.Text().toUtf8() + '\n';
    // Searches of one shape share their text (the values are parameters): a file that already
    // holds it is left alone, as truncating it costs more than the search on a busy disk.
    if (f.size() == text.size() && f.open(QIODevice::ReadOnly) && f.readAll() == text) return;
    f.close();
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    f.write(text);
}

void ApplySubgroupPicker(TDatabase& db, TSearchInput& in, const TSubgroupPicker& pick)
{
    if (in.GroupFilter >= 0 && SubgroupProductCount(db, in.GroupFilter, in.Inactive) > 1)
        in.SubgroupFilter = pick ? pick(in.GroupFilter) : -1;
    else in.SubgroupFilter = -1;
}

void Atualiza(TDatabase& db, TQuery& query, TSearchInput& in, const TSubgroupPicker& pick)
{
    ApplySubgroupPicker(db, in, pick);
    const bool exact = !in.CodeFieldActive && (in.Text.isEmpty() ? false : BarcodeExists(db, in.Text));
    const TSearchStatement st = BuildSearch(in, exact);
    WriteStatementFile(st);
    Prepare(query, st);
    query.Open();
}

} // namespace ConsultaPrecoRules
