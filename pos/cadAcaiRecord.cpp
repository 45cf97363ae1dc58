/*
 * Turns the cup composed on the builder into one CAD_ACAI row and stores it together with its sale
 * line. Save drives the rest: RowOf converts the selection into column values, InsertStatement or
 * UpdateStatement turns those into SQL text with named parameters, and Apply copies both into the
 * query. Columns, RowOf and Bind share one fixed order of columns and match names to values by
 * position alone, so a change of order in one has to be made in the others. The row is committed
 * first and the sale line is changed afterwards.
 */
#include "pos/cadAcaiRecord.h"

#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"

#include <QLocale>

#include <cmath>
#include <exception>

namespace cadAcaiRecord {

namespace AR = cadAcaiRules;

namespace {

const QString kNoSize = QStringLiteral("Favor informar escolhe o tamaho!");
const QString kRefused = QStringLiteral("Favor informar corretamente!");

// A null that still carries the QString type; Apply tests for exactly that pair to bind a null
// text, and Save tests isNull on it to refuse a row.
QVariant NullText() { return QVariant(QMetaType::fromType<QString>()); }

QString Key(const QString& column) { return QStringLiteral("p") + column; }

// Names as the locale spells them in capitals: accented letters keep their accents. The slots are
// single-byte ISO8859_1 columns; a character outside that set (a pasted dash or symbol) becomes its
// base letter, or "?", rather than failing the whole cup.
QString Upper(const QString& s)
{
    QString out = QLocale(QLocale::Portuguese, QLocale::Brazil).toUpper(s);
    for (QChar& c : out) {
        if (c.unicode() <= 0xFF) continue;
        // Compatibility decomposition puts the base letter first: a capital A with macron gives
        // "A". A long dash has no decomposition, stays above 0xFF and becomes "?". Each character
        // is replaced by exactly one, so the length does not change here.
        const QString base = QString(c).normalized(QString::NormalizationForm_KD);
        c = !base.isEmpty() && base.at(0).unicode() <= 0xFF ? base.at(0) : QChar(u'?');
    }
    return out;
}

void Bind(AR::TStatement& s, const QStringList& columns, const TRow& row, int acaiCodigo, int notaFiscal,
          int codVendaItem)
{
    // These eight values must stand in the order of the first eight names of Columns(), since the
    // loop below pairs them by index.
    const QVariantList head = {
        QVariant(acaiCodigo), QVariant(notaFiscal), QVariant(codVendaItem), row.Tipo,
        row.Tamanho,          QVariant(row.Qtde),   QVariant(row.Unit),     QVariant(row.Total.ToDouble())};
    int i = 0;
    for (; i < head.size(); ++i) s.Params << std::make_pair(Key(columns[i]), head[i]);
    // The index runs on from the head: 8 to 343 for the 336 slots, which leaves 344 for ACAI_OBS.
    for (const QVariant& v : row.Slots) s.Params << std::make_pair(Key(columns[i++]), v);
    s.Params << std::make_pair(Key(columns[i]), row.Obs);
}

void Apply(TQuery& q, const AR::TStatement& s)
{
    for (const QString& l : s.Lines) q.SQL.Add(l);
    for (const auto& p : s.Params) {
        TParam& param = q.ParamByName(p.first);
        // Only a null typed as QString is declared as a memo and cleared; other values go through
        // SetValue.
        if (p.second.isNull() && p.second.metaType() == QMetaType::fromType<QString>()) {
            param.SetDataType(ftMemo);
            param.Clear();
        } else param.SetValue(p.second);
    }
}

// Advances the generator by one and returns the new number. Generators stand outside transaction
// control, so a number taken for a save that then fails is not given back and leaves a gap. The
// name goes into the SQL text itself, so it has to be a constant of the code.
int NextValue(TDatabase& db, const char* generator)
{
    return db
        .QueryValue(QStringLiteral("select CAST(gen_id(%1,1) AS INTEGER) AS SEQUENCIA from RDB$DATABASE")
                        .arg(QLatin1String(generator)))
        .toInt();
}

} // namespace

const std::array<int, AR::kCategories>& FamilyOrder()
{
    // Not the order of TCategory: 1,50, 2,50 and 4,00 come after 5,00. Columns and RowOf both walk
    // this list, which is what keeps a slot's value under its own column name.
    static const std::array<int, AR::kCategories> order = {
        AR::Livres,  AR::Adic100, AR::Adic200, AR::Adic300,    AR::Adic350,  AR::Adic450, AR::Adic500,
        AR::Adic150, AR::Adic250, AR::Adic400, AR::Coberturas, AR::Sorvetes, AR::Frutas,  AR::Cremes};
    return order;
}

QStringList Columns()
{
    QStringList out = {QStringLiteral("ACAI_CODIGO"), QStringLiteral("NOTA_FISCAL"),  QStringLiteral("COD_VENDAITEM"),
                       QStringLiteral("ACAI_TIPO"),   QStringLiteral("ACAI_TAMANHO"), QStringLiteral("ACAI_QTDE"),
                       QStringLiteral("ACAI_UNIT"),   QStringLiteral("ACAI_TOTAL")};
    // Column numbers start at 1 while the selection's slots start at 0. The first slot of the
    // second family, ACAI_EXTRA100_1, lands at index 8 + 24 = 32.
    for (int c : FamilyOrder())
        for (int n = 1; n <= AR::kSlots; ++n) out << QLatin1String(AR::Category(c).Column) + QString::number(n);
    out << QStringLiteral("ACAI_OBS");
    return out;
}

TRow RowOf(const TCup& cup)
{
    TRow row;
    const AR::TSelection& sel = cup.Selection;
    row.Tipo =
        sel.Type >= 0 && sel.Type < AR::kTypes ? QVariant(QString::fromUtf8(AR::Type(sel.Type).Stored)) : NullText();
    // The boat stores a fixed word whatever Size holds; for the other types a size out of range
    // leaves a null, which Save refuses.
    if (sel.Type == AR::Barca) row.Tamanho = QStringLiteral("BARCA");
    else if (sel.Size >= 0 && sel.Size < AR::kSizes) row.Tamanho = AR::SizeStored(sel.Size, sel.Type);
    else row.Tamanho = NullText();
    // A quantity that is not finite or is below 1 is stored as 1, which also keeps the division
    // for Unit away from zero.
    row.Qtde = std::isfinite(cup.Quantity) && cup.Quantity >= 1 ? cup.Quantity : 1.0;
    row.Total = cup.Total;
    row.Unit = cup.Total.ToDouble() / row.Qtde; // as the line keeps it: not rounded
    size_t i = 0;
    for (int c : FamilyOrder())
        for (int n = 0; n < AR::kSlots; ++n) {
            const QStringList& captions = cup.Captions[size_t(c)];
            // A slot holds its caption only if it is pressed and the category has a caption at
            // that position; otherwise the column is written as null, so an update also empties
            // slots released since the last save.
            row.Slots[i++] = sel.Slot(c, n) && n < captions.size() ? QVariant(Upper(captions[n])) : NullText();
        }
    // A blank observation is stored as null; other text is trimmed but, unlike the captions, not
    // put in capitals.
    const QString obs = rtl::Trim(cup.Observation);
    row.Obs = obs.isEmpty() ? NullText() : QVariant(obs);
    return row;
}

AR::TStatement InsertStatement(const TRow& row, int acaiCodigo, int notaFiscal, int codVendaItem)
{
    const QStringList columns = Columns();
    AR::TStatement s;
    QStringList keys;
    for (const QString& c : columns) keys << QLatin1Char(':') + Key(c);
    s.Lines << QStringLiteral("INSERT INTO CAD_ACAI (") + columns.join(QStringLiteral(", ")) + QLatin1Char(')')
            << QStringLiteral("VALUES (") + keys.join(QStringLiteral(", ")) + QLatin1Char(')');
    Bind(s, columns, row, acaiCodigo, notaFiscal, codVendaItem);
    return s;
}

AR::TStatement UpdateStatement(const TRow& row, int acaiCodigo, int notaFiscal, int codVendaItem)
{
    const QStringList columns = Columns();
    AR::TStatement s;
    QStringList sets;
    // Starts at 1 to leave out ACAI_CODIGO, which identifies the row and is not changed.
    for (qsizetype i = 1; i < columns.size(); ++i) sets << columns[i] + QStringLiteral("=:") + Key(columns[i]);
    s.Lines << QStringLiteral("UPDATE CAD_ACAI SET ") + sets.join(QStringLiteral(", "))
            << QStringLiteral("WHERE CAD_ACAI.ACAI_CODIGO=:pID");
    Bind(s, columns, row, acaiCodigo, notaFiscal, codVendaItem);
    // Bind puts the key first, so this drops pACAI_CODIGO, a name the update text does not contain
    // and Apply would otherwise look up.
    s.Params.removeFirst(); // the key is the condition's
    s.Params << std::make_pair(QStringLiteral("pID"), QVariant(acaiCodigo));
    return s;
}

TSaveResult Save(TDatabase& db, const TCup& cup, const TTarget& target)
{
    TSaveResult r;
    const AR::TSelection& sel = cup.Selection;
    // Only these two types get the message about the size. Salada without a size is refused
    // further down through its null Tamanho, and the boat needs none.
    if ((sel.Type == AR::Natural || sel.Type == AR::Sorvete) && sel.Size < 0) {
        r.Outcome = TOutcome::NoSize;
        r.Message = kNoSize;
        return r;
    }
    const TRow row = RowOf(cup);
    // Set ahead of the checks: with the default outcome Refused, both the return below and the
    // catch at the end already carry the right message.
    r.Message = kRefused;
    // A row is never written without a type and a size.
    if (row.Tipo.isNull() || row.Tamanho.isNull()) return r;

    const bool edit = target.CodigoAcai >= 1;
    // A new cup skips the query. For a reopened one the count decides between update and insert,
    // because its row may have been deleted meanwhile.
    const bool stored =
        edit && db.QueryValue(QStringLiteral("SELECT COUNT(*) FROM CAD_ACAI WHERE CAD_ACAI.ACAI_CODIGO = :pID"),
                              {target.CodigoAcai})
                        .toInt() > 0;
    r.Inserted = !stored;
    r.AcaiCodigo = stored ? target.CodigoAcai : NextValue(db, "GEN_ACAI_ID");
    // A new cup takes a fresh line key; a reopened one keeps its own, read from the line when that
    // is current and from the target otherwise.
    if (!edit) r.CodVendaItem = NextValue(db, "GEN_VENDAITEM_ID");
    else if (target.Item && target.ItemCurrent)
        r.CodVendaItem = target.Item->Field(QStringLiteral("COD_VENDAITEM")).toInt();
    else r.CodVendaItem = target.CodigoItem;

    const AR::TStatement s = stored ? UpdateStatement(row, r.AcaiCodigo, target.NotaFiscal, r.CodVendaItem)
                                    : InsertStatement(row, r.AcaiCodigo, target.NotaFiscal, r.CodVendaItem);
    // A reopened cup whose line is not current still has its row saved, but no line is touched.
    TAcaiItems* item = target.Item && (!edit || target.ItemCurrent) ? target.Item : nullptr;
    try {
        {
            // The inner block ends the guard and the query before the line is changed.
            TTransactionGuard guard(&db, QStringLiteral("acai"));
            TQuery q(&db);
            Apply(q, s);
            q.ExecSQL();
            guard.Commit();
        }
        // The line takes the cup once the row is stored: its screen's handlers run on the line's
        // values and post, never inside the row's transaction.
        if (item) {
            // A stored line's edit ends with each try, a refused one too: the next try opens it again.
            if (edit) item->Edit();
            item->SetField(QStringLiteral("QTDE"), row.Qtde);
            // VL_VENDIDO and VL_BRUTO both take the total with the quantity included; only VL_UNIT
            // is for one cup.
            item->SetField(QStringLiteral("VL_VENDIDO"), row.Total.ToDouble());
            item->SetField(QStringLiteral("VL_UNIT"), row.Unit);
            item->SetField(QStringLiteral("VL_BRUTO"), row.Total.ToDouble());
            // An updated row keeps its key, so the line is told the key only when a row was
            // inserted.
            if (r.Inserted) item->SetField(QStringLiteral("ACAI_CODIGO"), r.AcaiCodigo);
            if (!edit) item->SetField(QStringLiteral("COD_VENDAITEM"), r.CodVendaItem);
            // A new cup's line is neither opened nor posted here; that stays with the caller.
            if (edit) item->Post();
        }
    } catch (const std::exception&) {
        // The database's own text is not shown; the line keeps what it had.
        r.Outcome = TOutcome::Refused;
        return r;
    }
    r.Outcome = TOutcome::Saved;
    r.Message.clear();
    return r;
}

} // namespace cadAcaiRecord
