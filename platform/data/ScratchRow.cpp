/*
 * Keeps one record in memory, with fields modelled on those of another dataset, to be filled in or
 * edited and read back as name and value pairs. DefineFrom comes first, as it records the columns
 * and their looks that both starts open with. StartNew opens without rows and appends one, while
 * StartEdit leaves a row in seed_, which DoOpen packs into the row store during the open. The flag
 * seeded_ tells DoOpen which of the two is under way.
 */
#include "platform/data/ScratchRow.h"

#include "platform/data/RowStore.h"

namespace {

// How the row store keeps a field's values so that it gives back what a dataset's field holds:
// numbers and dates as doubles, as every other dataset reads them.
data::RowStore::Kind KindOf(TFieldType t)
{
    switch (t) {
    case ftString:
    case ftMemo: return data::RowStore::kText;
    case ftSmallint:
    case ftInteger: return data::RowStore::kInt32;
    case ftLargeint: return data::RowStore::kInt64;
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftDate:
    case ftTime:
    case ftDateTime: return data::RowStore::kFloat64;
    case ftBoolean: return data::RowStore::kBool;
    case ftBlob:
    case ftGraphic: return data::RowStore::kBytes;
    case ftUnknown: break;
    }
    return data::RowStore::kNone;
}

bool IsNull(const QVariant& v) { return !v.isValid() || v.isNull(); }

double AsNumber(const QVariant& v)
{
    if (v.metaType() == QMetaType::fromType<rtl::Currency>()) return v.value<rtl::Currency>().ToDouble();
    if (v.typeId() == QMetaType::QDateTime) return rtl::QDateTimeToDateTime(v.toDateTime());
    if (v.typeId() == QMetaType::QDate) return rtl::QDateToDateTime(v.toDate());
    return v.toDouble();
}

} // namespace

void TScratchRow::DefineFrom(const TDataSet& model)
{
    // Checked before anything changes, so a refused model leaves the earlier definition in place.
    if (!model.Active())
        throw EDatabaseError(QStringLiteral("%1: o conjunto de dados modelo não está aberto")
                                 .arg(Name.isEmpty() ? QStringLiteral("Linha de rascunho") : Name));
    Close();
    definition_.clear();
    looks_.clear();
    for (int i = 0; i < model.FieldCount(); ++i) {
        const TField* f = model.Fields(i);
        if (f->FieldKind() != fkData) {
            // Calculated and lookup fields are added to this dataset directly and outlive
            // definition_.clear(), so a second DefineFrom must skip the names already there.
            if (FindField(f->FieldName())) continue;
            TField* own = f->Calculated()
                              ? AddCalcField(f->FieldName(), f->DataType(), f->Size())
                              : AddLookupField(f->FieldName(), f->LookupDataSet, f->KeyFields, f->LookupKeyFields,
                                               f->LookupResultField, f->DataType(), f->Size());
            // The look is set here because OpenDefined restores only those of data fields.
            Show(*own, LookOf(*f));
            continue;
        }
        ColumnInfo c;
        c.name = f->FieldName();
        c.type = f->DataType();
        c.size = f->Size();
        c.scale = f->Scale();
        c.origin = f->origin;
        c.inKey = f->inKey;
        c.readOnly = f->ReadOnly;
        definition_.push_back(c);
        // Pushed together with definition_, since OpenDefined pairs the two by index.
        looks_.push_back(LookOf(*f));
    }
}

TScratchRow::TLook TScratchRow::LookOf(const TField& f)
{
    return {f.DisplayFormat, f.EditFormat, f.DisplayLabel, f.EditMask,
            f.DisplayWidth,  f.Visible,    f.Required,     f.Alignment};
}

void TScratchRow::Show(TField& f, const TLook& look)
{
    f.DisplayFormat = look.DisplayFormat;
    f.EditFormat = look.EditFormat;
    f.DisplayLabel = look.DisplayLabel;
    f.EditMask = look.EditMask;
    f.DisplayWidth = look.DisplayWidth;
    f.Visible = look.Visible;
    f.Required = look.Required;
    f.Alignment = look.Alignment;
}

void TScratchRow::OpenDefined()
{
    Open();
    for (size_t i = 0; i < definition_.size(); ++i)
        if (TField* f = FindField(definition_[i].name); f && f->FieldKind() == fkData) Show(*f, looks_[i]);
}

void TScratchRow::StartNew()
{
    Close();
    // Without a seed DoOpen stores no row, so the appended record is the only one.
    seeded_ = false;
    OpenDefined();
    Append();
}

void TScratchRow::StartEdit(const TValues& values)
{
    Close();
    // Columns that values does not name stay null, and of a repeated name the last value wins.
    // With columns ID and NAME, a single pair for "name" fills row[1] and leaves row[0] null.
    std::vector<QVariant> row(definition_.size());
    for (const auto& [name, value] : values) {
        size_t at = definition_.size();
        for (size_t i = 0; i < definition_.size() && at == definition_.size(); ++i)
            if (definition_[i].name.compare(name, Qt::CaseInsensitive) == 0) at = i;
        // An at still equal to the size means no column matched. The dataset is already closed by
        // then and stays so, but seed_ is untouched.
        if (at == definition_.size())
            throw EDatabaseError(QStringLiteral("%1Campo '%2' não encontrado")
                                     .arg(Name.isEmpty() ? QString() : Name + QStringLiteral(": "), name));
        row[at] = value;
    }
    seed_ = std::move(row);
    // Set only for the duration of the open and cleared on failure too; otherwise a later open
    // would bring the old row back.
    seeded_ = true;
    try {
        OpenDefined();
    } catch (...) {
        seeded_ = false;
        throw;
    }
    seeded_ = false;
    Edit();
}

TScratchRow::TValues TScratchRow::Values() const
{
    TValues out;
    // A closed or empty dataset gives an empty list.
    if (!Active() || IsEmpty()) return out;
    for (int i = 0; i < FieldCount(); ++i)
        if (const TField* f = Fields(i); f->FieldKind() == fkData) out.append({f->FieldName(), f->Value()});
    return out;
}

void TScratchRow::DoOpen(std::vector<ColumnInfo>& columns, data::RowStore& rows)
{
    columns = definition_;
    std::vector<data::RowStore::Column> kinds;
    // The scale can be 0 because KindOf stores decimals as doubles, not as scaled integers.
    for (const ColumnInfo& c : definition_) kinds.push_back({KindOf(c.type), 0});
    rows.SetColumns(kinds);
    if (!seeded_) return;
    // Append needs the total size of the variable values up front, so they are converted in a
    // first pass and kept for the second. The size counts UTF-8 bytes, not characters: "ação"
    // takes 6.
    size_t varBytes = 0;
    std::vector<QByteArray> bytes(seed_.size());
    for (size_t i = 0; i < seed_.size(); ++i) {
        if (IsNull(seed_[i]) || !data::RowStore::IsVar(kinds[i].kind)) continue;
        bytes[i] = kinds[i].kind == data::RowStore::kText ? seed_[i].toString().toUtf8() : seed_[i].toByteArray();
        varBytes += size_t(bytes[i].size());
    }
    data::RowStore::Writer w = rows.Append(varBytes);
    for (size_t i = 0; i < seed_.size(); ++i) {
        const int c = int(i);
        const QVariant& v = seed_[i];
        const data::RowStore::Kind k = kinds[i].kind;
        // A kNone column has no slot to write to, so it becomes null whatever its value.
        if (IsNull(v) || k == data::RowStore::kNone) {
            w.Null(c);
            continue;
        }
        switch (k) {
        case data::RowStore::kInt32: w.Int32(c, int32_t(v.toInt())); break;
        case data::RowStore::kInt64: w.Int64(c, int64_t(v.toLongLong())); break;
        case data::RowStore::kFloat64: w.Float64(c, AsNumber(v)); break;
        case data::RowStore::kBool: w.Bool(c, v.toBool()); break;
        case data::RowStore::kText:
        case data::RowStore::kBytes: w.Var(c, bytes[i].constData(), size_t(bytes[i].size())); break;
        default: break;
        }
    }
}
