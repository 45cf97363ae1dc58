#include "platform/data/DB.h"

#include "platform/data/FilterExpr.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

struct TRecordData {
    std::vector<QVariant> values;
    std::vector<QVariant> original;   // values as read, kept while a cached change is pending
    std::vector<QVariant> calc;
    bool calcValid = false;
    TUpdateStatus status = usUnmodified;
    int64_t seq = 0;
    // Written by ApplyUpdates inside a transaction still open (nonzero: the savepoint mark); the
    // change stays pending, with the values it had before, until that transaction ends.
    uint64_t appliedMark = 0;
    std::vector<QVariant> beforeApply;
};

namespace data {

void ThrowOutOfRange(const QString& field, const QString& valueText)
{
    throw EDatabaseError(QStringLiteral("Valor fora do limite do campo %1: %2").arg(field, valueText));
}

QString NumberText(double d)
{
    if (std::isnan(d)) return QStringLiteral("NaN");
    if (std::isinf(d)) return d > 0 ? QStringLiteral("infinito") : QStringLiteral("-infinito");
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

QString CheckedText(const QString& field, const QString& text, int maxChars)
{
    qsizetype chars = 0;
    qsizetype cut = -1;   // where the text passes maxChars characters
    for (qsizetype i = 0; i < text.size(); ++i, ++chars) {
        if (maxChars > 0 && chars == maxChars && cut < 0) cut = i;
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            throw EDatabaseError(
                QStringLiteral("Texto com caractere inválido no campo %1 (posição %2)").arg(field).arg(chars + 1));
        }
    }
    if (cut < 0) return text;
    for (qsizetype i = cut; i < text.size(); ++i)
        if (text[i] != QLatin1Char(' '))
            throw EDatabaseError(QStringLiteral("Texto longo demais para o campo %1: %2 caracteres, o máximo é %3")
                                     .arg(field)
                                     .arg(chars)
                                     .arg(maxChars));
    return text.left(cut);
}

QString DecodeUtf8(const QString& field, const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw EDatabaseError(QStringLiteral("Texto com codificação inválida para o campo %1 (não é UTF-8)").arg(field));
    return text;
}

}  // namespace data

namespace {

enum DataEventKind { deActive, deDataSetChange, deScroll, deRecordChange, deState, deUpdateData };

bool IsNullVariant(const QVariant& v) { return !v.isValid() || v.isNull(); }

// A whole number for a field of `bits` bits; out of range, NaN and infinity are refused.
qlonglong WholeNumber(const TField* f, const QVariant& v, int bits)
{
    const qlonglong hi = bits == 16 ? 32767 : bits == 32 ? 2147483647LL : std::numeric_limits<qlonglong>::max();
    const qlonglong lo = -hi - 1;
    qlonglong n = 0;
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        int64_t parsed = 0;
        if (!rtl::TryStrToInt64(t, parsed)) {
            static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
            if (digits.match(t).hasMatch()) data::ThrowOutOfRange(f->FieldName(), t);
            parsed = rtl::StrToInt64(t);   // its own conversion error
        }
        if (parsed < lo || parsed > hi) data::ThrowOutOfRange(f->FieldName(), t);
        return parsed;
    }
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float ||
        v.metaType() == QMetaType::fromType<rtl::Currency>()) {
        const double d = v.metaType() == QMetaType::fromType<rtl::Currency>() ? v.value<rtl::Currency>().ToDouble()
                                                                             : v.toDouble();
        const double r = std::isfinite(d) ? std::round(d) : d;
        if (!std::isfinite(r) || r < double(lo) || r >= -double(lo)) data::ThrowOutOfRange(f->FieldName(), data::NumberText(d));
        n = qlonglong(r);
    } else if (v.typeId() == QMetaType::ULongLong) {
        const qulonglong u = v.toULongLong();
        if (u > qulonglong(hi)) data::ThrowOutOfRange(f->FieldName(), QString::number(u));
        n = qlonglong(u);
    } else {
        n = v.toLongLong();
    }
    if (n < lo || n > hi) data::ThrowOutOfRange(f->FieldName(), QString::number(n));
    return n;
}

double FiniteNumber(const TField* f, double d)
{
    if (!std::isfinite(d)) data::ThrowOutOfRange(f->FieldName(), data::NumberText(d));
    return d;
}

QVariant Coerce(const TField* f, const QVariant& v)
{
    if (IsNullVariant(v)) return QVariant();
    const bool text = v.typeId() == QMetaType::QString;
    switch (f->DataType()) {
    case ftString:
    case ftMemo:
        if (v.typeId() == QMetaType::QByteArray) return data::DecodeUtf8(f->FieldName(), v.toByteArray());
        if (v.typeId() == QMetaType::Double) return rtl::FloatToStr(v.toDouble());
        return v.toString();
    case ftSmallint: return int(WholeNumber(f, v, 16));
    case ftInteger: return int(WholeNumber(f, v, 32));
    case ftLargeint: return WholeNumber(f, v, 64);
    case ftFloat:
    case ftCurrency:
    case ftBCD:
        if (text) return FiniteNumber(f, rtl::StrToFloat(v.toString().trimmed()));
        if (v.metaType() == QMetaType::fromType<rtl::Currency>()) return v.value<rtl::Currency>().ToDouble();
        return FiniteNumber(f, v.toDouble());
    case ftDate:
    case ftTime:
    case ftDateTime:
        if (text) return rtl::StrToDateTime(v.toString().trimmed());
        if (v.typeId() == QMetaType::QDateTime) return rtl::QDateTimeToDateTime(v.toDateTime());
        if (v.typeId() == QMetaType::QDate) return rtl::QDateToDateTime(v.toDate());
        return FiniteNumber(f, v.toDouble());
    case ftBoolean:
        if (text) {
            QString s = v.toString().trimmed();
            QChar c = s.isEmpty() ? QChar() : s[0].toUpper();
            if (c == 'S' || c == 'T' || c == 'Y' || c == '1') return true;
            if (c == 'N' || c == 'F' || c == '0') return false;
            throw rtl::EConvertError(QStringLiteral("'%1' não é um valor lógico válido").arg(s));
        }
        return v.toBool();
    case ftBlob:
    case ftGraphic:
        if (text) return v.toString().toUtf8();
        return v.toByteArray();
    case ftUnknown: return v;
    }
    return v;
}

bool IsNumericType(TFieldType t)
{
    return t == ftSmallint || t == ftInteger || t == ftLargeint || t == ftFloat || t == ftCurrency || t == ftBCD;
}

}  // namespace

// ---- TField ---------------------------------------------------------------------------------

TField::TField(TDataSet* dataSet, const QString& fieldName, TFieldType type, TFieldKind kind, int size)
    : dataSet_(dataSet), fieldName_(fieldName), type_(type), kind_(kind), size_(size)
{
}

TField::~TField() = default;

bool TField::IsNull() const { return IsNullVariant(dataSet_->GetFieldValue(this)); }
QVariant TField::Value() const { return dataSet_->GetFieldValue(this); }

QString TField::AsString() const
{
    QVariant v = Value();
    if (IsNullVariant(v)) return QString();
    switch (type_) {
    case ftFloat:
    case ftCurrency:
    case ftBCD: return rtl::FloatToStr(v.toDouble());
    case ftDate: return rtl::DateToStr(v.toDouble());
    case ftTime: return rtl::TimeToStr(v.toDouble());
    case ftDateTime: {
        double d = v.toDouble();
        return d == std::floor(d) ? rtl::DateToStr(d) : rtl::DateTimeToStr(d);
    }
    case ftBoolean: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case ftBlob:
    case ftGraphic: return QString::fromUtf8(v.toByteArray());
    default: return v.toString();
    }
}

int TField::AsInteger() const { return int(AsLargeInt()); }

int64_t TField::AsLargeInt() const
{
    QVariant v = Value();
    if (IsNullVariant(v)) return 0;
    if (v.typeId() == QMetaType::QString) return rtl::StrToInt64(v.toString().trimmed());
    if (v.typeId() == QMetaType::Double) return int64_t(std::llround(v.toDouble()));
    return v.toLongLong();
}

double TField::AsFloat() const
{
    QVariant v = Value();
    if (IsNullVariant(v)) return 0;
    if (v.typeId() == QMetaType::QString) return rtl::StrToFloat(v.toString().trimmed());
    return v.toDouble();
}

rtl::Currency TField::AsCurrency() const { return rtl::Currency(AsFloat()); }

rtl::TDateTime TField::AsDateTime() const
{
    QVariant v = Value();
    if (IsNullVariant(v)) return 0;
    if (v.typeId() == QMetaType::QString) return rtl::StrToDateTime(v.toString().trimmed());
    return v.toDouble();
}

bool TField::AsBoolean() const
{
    QVariant v = Value();
    if (IsNullVariant(v)) return false;
    if (v.typeId() == QMetaType::QString) {
        QString s = v.toString().trimmed();
        QChar c = s.isEmpty() ? QChar() : s[0].toUpper();
        if (c == 'S' || c == 'T' || c == 'Y') return true;
        if (c == 'N' || c == 'F' || c.isNull()) return false;
        throw rtl::EConvertError(QStringLiteral("'%1' não é um valor lógico válido").arg(s));
    }
    return v.toBool();
}

QByteArray TField::AsBytes() const
{
    QVariant v = Value();
    if (IsNullVariant(v)) return QByteArray();
    if (v.typeId() == QMetaType::QByteArray) return v.toByteArray();
    return AsString().toUtf8();
}

void TField::SetValue(const QVariant& v) { dataSet_->SetFieldValue(this, v); }
void TField::SetAsString(const QString& v)
{
    if (OnSetText) {
        OnSetText(this, v);
        return;
    }
    // An empty text clears a non-text field, as typing nothing in a numeric edit does.
    if (v.isEmpty() && type_ != ftString && type_ != ftMemo) SetValue(QVariant());
    else SetValue(v);
}
void TField::SetAsInteger(int v) { SetValue(v); }
void TField::SetAsLargeInt(int64_t v) { SetValue(qlonglong(v)); }
void TField::SetAsFloat(double v) { SetValue(v); }
void TField::SetAsCurrency(rtl::Currency v) { SetValue(v.ToDouble()); }
void TField::SetAsDateTime(rtl::TDateTime v) { SetValue(v); }
void TField::SetAsBoolean(bool v)
{
    if (type_ == ftString) SetValue(v ? QStringLiteral("True") : QStringLiteral("False"));
    else SetValue(v);
}
void TField::SetAsBytes(const QByteArray& v) { SetValue(v); }
void TField::Clear() { SetValue(QVariant()); }

void TField::LoadFromFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw EDatabaseError(QStringLiteral("Não foi possível abrir o arquivo %1").arg(path));
    SetAsBytes(f.readAll());
}

void TField::SaveToFile(const QString& path) const
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EDatabaseError(QStringLiteral("Não foi possível criar o arquivo %1").arg(path));
    f.write(AsBytes());
}

QString TField::DisplayText() const
{
    if (OnGetText) {
        QString t;
        OnGetText(const_cast<TField*>(this), t, true);
        return t;
    }
    if (IsNull()) return QString();
    if (!DisplayFormat.isEmpty()) {
        if (IsNumericType(type_)) return rtl::FormatFloat(DisplayFormat, AsFloat());
        if (type_ == ftDate || type_ == ftTime || type_ == ftDateTime)
            return rtl::FormatDateTime(DisplayFormat, AsDateTime());
    }
    return AsString();
}

QString TField::Text() const
{
    if (OnGetText) {
        QString t;
        OnGetText(const_cast<TField*>(this), t, false);
        return t;
    }
    if (IsNull()) return QString();
    if (!EditFormat.isEmpty() && IsNumericType(type_)) return rtl::FormatFloat(EditFormat, AsFloat());
    return AsString();
}

int TField::GetDisplayWidth() const
{
    if (DisplayWidth > 0) return DisplayWidth;
    switch (type_) {
    case ftString: return std::max(1, std::min(size_, 60));
    case ftDate: return 10;
    case ftDateTime: return 19;
    case ftTime: return 8;
    case ftBoolean: return 5;
    case ftMemo:
    case ftBlob:
    case ftGraphic: return 10;
    default: return 10;
    }
}

// ---- TDataLink / TDataSource ------------------------------------------------------------------

TDataLink::~TDataLink()
{
    if (dataSource_) dataSource_->RemoveLink(this);
}

void TDataLink::SetDataSource(TDataSource* ds)
{
    if (ds == dataSource_) return;
    if (dataSource_) dataSource_->RemoveLink(this);
    if (ds) ds->AddLink(this);
    ActiveChanged();
    DataSetChanged();
}

TDataSet* TDataLink::DataSet() const { return dataSource_ ? dataSource_->DataSet() : nullptr; }
bool TDataLink::Active() const { return DataSet() && DataSet()->Active(); }

TDataSource::~TDataSource()
{
    if (dataSet_) dataSet_->DetachDataSource(this);
    for (auto* l : links_) l->dataSource_ = nullptr;
}

void TDataSource::SetDataSet(TDataSet* ds)
{
    if (ds == dataSet_) return;
    if (dataSet_) dataSet_->DetachDataSource(this);
    dataSet_ = ds;
    if (dataSet_) dataSet_->AttachDataSource(this);
    NotifyActiveChanged();
    NotifyDataSetChanged();
    NotifyStateChanged();
}

TDataSetState TDataSource::State() const { return dataSet_ ? dataSet_->State() : dsInactive; }

void TDataSource::Edit()
{
    if (AutoEdit && dataSet_ && dataSet_->State() == dsBrowse) dataSet_->Edit();
}

void TDataSource::AddLink(TDataLink* link)
{
    if (std::find(links_.begin(), links_.end(), link) == links_.end()) links_.push_back(link);
    link->dataSource_ = this;
}

void TDataSource::RemoveLink(TDataLink* link)
{
    links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
    if (link->dataSource_ == this) link->dataSource_ = nullptr;
}

// Links may unregister themselves while notified, so iterate over a copy.
void TDataSource::NotifyActiveChanged()
{
    auto copy = links_;
    for (auto* l : copy) l->ActiveChanged();
}

void TDataSource::NotifyDataSetChanged()
{
    auto copy = links_;
    for (auto* l : copy) l->DataSetChanged();
    data::Invoke(OnDataChange, this, nullptr);
}

void TDataSource::NotifyScrolled(int distance)
{
    auto copy = links_;
    for (auto* l : copy) l->DataSetScrolled(distance);
    data::Invoke(OnDataChange, this, nullptr);
}

void TDataSource::NotifyRecordChanged(TField* f)
{
    auto copy = links_;
    for (auto* l : copy) l->RecordChanged(f);
    data::Invoke(OnDataChange, this, f);
}

void TDataSource::NotifyStateChanged()
{
    auto copy = links_;
    for (auto* l : copy) l->StateChanged();
    data::Invoke(OnStateChange, this);
}

void TDataSource::NotifyUpdateData()
{
    auto copy = links_;
    for (auto* l : copy) l->UpdateData();
    data::Invoke(OnUpdateData, this);
}

// ---- TDataSet -------------------------------------------------------------------------------

TDataSet::TDataSet() = default;

TDataSet::~TDataSet()
{
    auto sources = dataSources_;
    for (auto* ds : sources) ds->SetDataSet(nullptr);
}

void TDataSet::AttachDataSource(TDataSource* ds)
{
    if (std::find(dataSources_.begin(), dataSources_.end(), ds) == dataSources_.end()) dataSources_.push_back(ds);
}

void TDataSet::DetachDataSource(TDataSource* ds)
{
    dataSources_.erase(std::remove(dataSources_.begin(), dataSources_.end(), ds), dataSources_.end());
}

void TDataSet::DataEvent(int kind, TField* f)
{
    if (kind == deState) {
        // State changes always reach the sources, as in the VCL, even with controls disabled.
        auto copy = dataSources_;
        for (auto* ds : copy) ds->NotifyStateChanged();
        return;
    }
    if (disableCount_ > 0) {
        if (kind != deUpdateData) changedWhileDisabled_ = true;
        return;
    }
    auto copy = dataSources_;
    for (auto* ds : copy) {
        switch (kind) {
        case deActive: ds->NotifyActiveChanged(); ds->NotifyDataSetChanged(); break;
        case deDataSetChange: ds->NotifyDataSetChanged(); break;
        case deScroll: ds->NotifyScrolled(0); break;
        case deRecordChange: ds->NotifyRecordChanged(f); break;
        case deUpdateData: ds->NotifyUpdateData(); break;
        default: break;
        }
    }
}

void TDataSet::FireScrolled(int distance)
{
    if (disableCount_ > 0) {
        changedWhileDisabled_ = true;
        return;
    }
    auto copy = dataSources_;
    for (auto* ds : copy) ds->NotifyScrolled(distance);
}

void TDataSet::NotifyDataSetChanged() { DataEvent(deDataSetChange); }

void TDataSet::SetState(TDataSetState s)
{
    if (state_ == s) return;
    state_ = s;
    DataEvent(deState);
}

void TDataSet::CheckActive() const
{
    if (state_ == dsInactive)
        throw EDatabaseError(QStringLiteral("%1: operação não permitida com o conjunto de dados fechado")
                                 .arg(Name.isEmpty() ? QStringLiteral("Conjunto de dados") : Name));
}

void TDataSet::CheckInactive() const
{
    if (state_ != dsInactive)
        throw EDatabaseError(QStringLiteral("%1: operação não permitida com o conjunto de dados aberto")
                                 .arg(Name.isEmpty() ? QStringLiteral("Conjunto de dados") : Name));
}

TField* TDataSet::AddField(const QString& name, TFieldType type, int size)
{
    CheckInactive();
    persistent_.push_back(std::make_unique<TField>(this, name, type, fkData, size));
    persistentData_ = true;
    return persistent_.back().get();
}

TField* TDataSet::AddCalcField(const QString& name, TFieldType type, int size)
{
    CheckInactive();
    persistent_.push_back(std::make_unique<TField>(this, name, type, fkCalculated, size));
    return persistent_.back().get();
}

TField* TDataSet::AddLookupField(const QString& name, TDataSet* lookupDataSet, const QString& keyFields,
                                 const QString& lookupKeyFields, const QString& lookupResultField,
                                 TFieldType type, int size)
{
    CheckInactive();
    persistent_.push_back(std::make_unique<TField>(this, name, type, fkLookup, size));
    TField* f = persistent_.back().get();
    f->LookupDataSet = lookupDataSet;
    f->KeyFields = keyFields;
    f->LookupKeyFields = lookupKeyFields;
    f->LookupResultField = lookupResultField;
    return f;
}

void TDataSet::BindFields(const std::vector<ColumnInfo>& columns)
{
    // Persistent fields keep their objects (and the pointers screens hold) across opens.
    fields_.clear();
    autoFields_.clear();
    calcCount_ = 0;
    if (persistentData_) {
        for (auto& p : persistent_) {
            if (p->FieldKind() != fkData) continue;
            int col = -1;
            for (size_t i = 0; i < columns.size() && col < 0; ++i)
                if (columns[i].name.compare(p->FieldName(), Qt::CaseInsensitive) == 0) col = int(i);
            if (col < 0) throw EDatabaseError(QStringLiteral("Campo '%1' não encontrado").arg(p->FieldName()));
            p->dataIndex = col;
        }
    } else {
        for (size_t i = 0; i < columns.size(); ++i) {
            auto f = std::make_unique<TField>(this, columns[i].name, columns[i].type, fkData, columns[i].size);
            f->dataIndex = int(i);
            fields_.push_back(f.get());
            autoFields_.push_back(std::move(f));
        }
    }
    for (auto& p : persistent_) fields_.push_back(p.get());
    for (TField* f : fields_) {
        if (f->FieldKind() == fkData) {
            const ColumnInfo& c = columns[size_t(f->dataIndex)];
            if (f->DataType() == ftUnknown) f->SetDataType(c.type);
            if (f->Size() == 0) f->SetSize(c.size);
            f->SetScale(c.scale);
            f->origin = c.origin;
            f->inKey = c.inKey;
            if (c.readOnly) f->ReadOnly = true;
        } else {
            f->dataIndex = calcCount_++;
        }
    }
    for (size_t i = 0; i < fields_.size(); ++i) fields_[i]->SetIndex(int(i));
}

TField* TDataSet::Fields(int i) const
{
    if (i < 0 || i >= int(fields_.size()))
        throw EDatabaseError(QStringLiteral("Índice de campo fora dos limites: %1").arg(i));
    return fields_[size_t(i)];
}

TField* TDataSet::FindField(const QString& name) const
{
    for (TField* f : fields_)
        if (f->FieldName().compare(name, Qt::CaseInsensitive) == 0) return f;
    if (state_ == dsInactive)
        for (auto& p : persistent_)
            if (p->FieldName().compare(name, Qt::CaseInsensitive) == 0) return p.get();
    return nullptr;
}

TField* TDataSet::FieldByName(const QString& name) const
{
    if (TField* f = FindField(name)) return f;
    QString owner = Name.isEmpty() ? QString() : Name + QStringLiteral(": ");
    throw EDatabaseError(QStringLiteral("%1Campo '%2' não encontrado").arg(owner, name));
}

QStringList TDataSet::FieldNames() const
{
    QStringList out;
    for (TField* f : fields_) out << f->FieldName();
    return out;
}

void TDataSet::Open()
{
    if (state_ != dsInactive) return;
    data::Invoke(BeforeOpen, this);
    std::vector<ColumnInfo> columns;
    std::vector<std::vector<QVariant>> rows;
    DoOpen(columns, rows);
    columns_ = columns;
    BindFields(columns_);
    state_ = dsBrowse;
    try {
        StartRows(rows);
    } catch (...) {
        state_ = dsInactive;
        DoClose();
        records_.clear();
        hidden_.clear();
        throw;
    }
    cur_ = records_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = records_.empty();
    modified_ = false;
    DataEvent(deState);
    DataEvent(deActive);
    data::Invoke(AfterOpen, this);
    data::Invoke(AfterScroll, this);
    DoAfterScroll();
}

void TDataSet::Close()
{
    if (state_ == dsInactive) return;
    data::Invoke(BeforeClose, this);
    DoClose();
    records_.clear();
    hidden_.clear();
    deleted_.clear();
    editBuffer_.reset();
    moreRows_ = false;
    dropped_ = 0;
    cur_ = -1;
    bof_ = eof_ = true;
    modified_ = false;
    state_ = dsInactive;
    // Automatic fields go with the records; persistent ones stay.
    fields_.clear();
    autoFields_.clear();
    DataEvent(deState);
    DataEvent(deActive);
    data::Invoke(AfterClose, this);
}

void TDataSet::ReopenKeepingPosition()
{
    std::vector<QVariant> keyValues;
    std::vector<TField*> keyFields;
    int recNo = cur_;
    if (cur_ >= 0)
        for (TField* f : fields_)
            if (f->FieldKind() == fkData && f->inKey) {
                keyFields.push_back(f);
                keyValues.push_back(f->Value());
            }
    std::vector<ColumnInfo> columns;
    std::vector<std::vector<QVariant>> rows;
    DoClose();
    DoOpen(columns, rows);
    StartRows(rows);
    int found = -1;
    if (!keyFields.empty()) {
        for (size_t i = 0; found < 0 && (i < records_.size() || EnsureRecord(int(i))); ++i) {
            bool all = true;
            for (size_t k = 0; k < keyFields.size() && all; ++k)
                all = data::CompareValues(records_[i]->values[size_t(keyFields[k]->dataIndex)], keyValues[k]) == 0;
            if (all) found = int(i);
        }
    }
    if (found < 0) {
        EnsureRecord(recNo);
        found = std::min(recNo, int(records_.size()) - 1);
    }
    cur_ = records_.empty() ? -1 : std::max(0, found);
    bof_ = cur_ <= 0;
    eof_ = records_.empty();
    NotifyDataSetChanged();
}

// The filter moves to the first row anyway: no search for the old position through a result
// that may be large.
void TDataSet::ReadAgainFromFirst()
{
    std::vector<ColumnInfo> columns;
    std::vector<std::vector<QVariant>> rows;
    DoClose();
    DoOpen(columns, rows);
    StartRows(rows);
    cur_ = records_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = records_.empty();
}

void TDataSet::Refresh()
{
    CheckActive();
    CheckBrowseMode();
    data::Invoke(BeforeRefresh, this);
    ReopenKeepingPosition();
    data::Invoke(AfterRefresh, this);
}

void TDataSet::CheckBrowseMode()
{
    CheckActive();
    if (state_ == dsEdit || state_ == dsInsert) {
        DataEvent(deUpdateData);
        if (modified_) Post();
        else Cancel();
    }
}

void TDataSet::StartRows(std::vector<std::vector<QVariant>>& rows)
{
    records_.clear();
    hidden_.clear();
    deleted_.clear();
    dropped_ = 0;
    nextSeq_ = 0;
    moreRows_ = true;
    AddFetched(rows);
    EnsureRecord(0);
}

void TDataSet::AddFetched(std::vector<std::vector<QVariant>>& rows)
{
    const bool filtering = filtered_ && (filterExpr_ || OnFilterRecord);
    for (auto& r : rows) {
        auto rec = std::make_shared<TRecordData>();
        rec->values = std::move(r);
        rec->seq = nextSeq_++;
        records_.push_back(std::move(rec));
        if (filtering && !AcceptRecord(int(records_.size()) - 1)) {
            hidden_.push_back(std::move(records_.back()));
            records_.pop_back();
        }
    }
    rows.clear();
}

bool TDataSet::FetchMore()
{
    if (!moreRows_ || state_ == dsInactive) return false;
    std::vector<std::vector<QVariant>> rows;
    // Small first packets bring the first rows soon; later ones amortise the calls.
    const int packet = records_.size() + hidden_.size() < 1024 ? 128 : 1024;
    try {
        moreRows_ = DoFetch(rows, packet);
    } catch (...) {
        moreRows_ = false;
        AddFetched(rows);
        throw;
    }
    AddFetched(rows);
    return true;
}

void TDataSet::FetchAll()
{
    while (moreRows_ && state_ != dsInactive) FetchMore();
}

bool TDataSet::EnsureRecord(int index)
{
    while (index >= int(records_.size()) && moreRows_) FetchMore();
    return index >= 0 && index < int(records_.size());
}

void TDataSet::TransactionEnding(void* tr, bool mustComplete)
{
    if (state_ == dsInactive || !moreRows_ || !tr || DoCursorTransaction() != tr) return;
    try {
        FetchAll();
    } catch (...) {
        moreRows_ = false;
        DoClose();
        if (mustComplete) throw;
    }
}

// A unidirectional dataset keeps only the current record and those read after it.
void TDataSet::DropBehind()
{
    if (!uniDirectional_ || cur_ <= 0) return;
    records_.erase(records_.begin(), records_.begin() + cur_);
    dropped_ += cur_;
    cur_ = 0;
}

bool TDataSet::IsEmpty() const { return !const_cast<TDataSet*>(this)->EnsureRecord(0) && records_.empty(); }
int TDataSet::RecordCount() const
{
    if (!uniDirectional_) const_cast<TDataSet*>(this)->FetchAll();
    return dropped_ + int(records_.size());
}
int TDataSet::RecNo() const
{
    if (state_ == dsInsert) return dropped_ + cur_ + 1;
    return cur_ < 0 ? 0 : dropped_ + cur_ + 1;
}

void TDataSet::SetRecNo(int recNo)
{
    CheckBrowseMode();
    recNo -= dropped_;
    if (uniDirectional_ && recNo - 1 < cur_)
        throw EDatabaseError(QStringLiteral("Operação não permitida num conjunto de dados unidirecional"));
    EnsureRecord(recNo - 1);
    if (records_.empty()) return;
    int target = std::clamp(recNo - 1, 0, int(records_.size()) - 1);
    DoScrollTo(target, false);
}

void TDataSet::DoScrollTo(int index, bool)
{
    data::Invoke(BeforeScroll, this);
    int distance = index - cur_;
    cur_ = index;
    bof_ = false;
    eof_ = false;
    FireScrolled(distance);
    data::Invoke(AfterScroll, this);
    DoAfterScroll();
}

void TDataSet::First()
{
    CheckBrowseMode();
    if (uniDirectional_ && (dropped_ > 0 || cur_ > 0))
        throw EDatabaseError(QStringLiteral("Operação não permitida num conjunto de dados unidirecional"));
    EnsureRecord(0);
    data::Invoke(BeforeScroll, this);
    int old = cur_;
    cur_ = records_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = records_.empty();
    FireScrolled(cur_ - old);
    data::Invoke(AfterScroll, this);
    DoAfterScroll();
}

void TDataSet::Last()
{
    CheckBrowseMode();
    if (uniDirectional_) {
        while (moreRows_) {
            cur_ = int(records_.size()) - 1;
            DropBehind();
            FetchMore();
        }
    } else {
        FetchAll();
    }
    data::Invoke(BeforeScroll, this);
    int old = cur_;
    cur_ = int(records_.size()) - 1;
    eof_ = true;
    bof_ = records_.empty();
    FireScrolled(cur_ - old);
    data::Invoke(AfterScroll, this);
    DoAfterScroll();
}

void TDataSet::Next() { MoveBy(1); }
void TDataSet::Prior() { MoveBy(-1); }

int TDataSet::MoveBy(int distance)
{
    CheckBrowseMode();
    if (distance < 0 && uniDirectional_)
        throw EDatabaseError(QStringLiteral("Operação não permitida num conjunto de dados unidirecional"));
    if (distance > 0) EnsureRecord(cur_ + distance);
    data::Invoke(BeforeScroll, this);
    int moved = 0;
    if (records_.empty()) {
        bof_ = eof_ = true;
    } else if (distance > 0) {
        bof_ = false;
        int target = cur_ + distance;
        if (target > int(records_.size()) - 1) {
            target = int(records_.size()) - 1;
            eof_ = true;
        } else {
            eof_ = false;
        }
        moved = target - cur_;
        cur_ = target;
    } else if (distance < 0) {
        eof_ = false;
        int target = cur_ + distance;
        if (target < 0) {
            target = 0;
            bof_ = true;
        } else {
            bof_ = false;
        }
        moved = target - cur_;
        cur_ = target;
    }
    DropBehind();
    if (moved != 0) FireScrolled(moved);
    data::Invoke(AfterScroll, this);
    DoAfterScroll();
    return moved;
}

const std::vector<QVariant>* TDataSet::ValuesOf(int recIndex) const
{
    if (recIndex < 0 || recIndex >= int(records_.size())) return nullptr;
    return &records_[size_t(recIndex)]->values;
}

int TDataSet::BeginReadRecord(int recIndex)
{
    const int previous = cur_;
    if (state_ == dsBrowse && recIndex >= 0 && recIndex < int(records_.size())) cur_ = recIndex;
    return previous;
}

void TDataSet::EndReadRecord(int previous)
{
    if (state_ == dsBrowse && previous >= -1 && previous < int(records_.size())) cur_ = previous;
}

std::vector<QVariant>& TDataSet::CurrentValues()
{
    if ((state_ == dsEdit || state_ == dsInsert) && editBuffer_) return editBuffer_->values;
    return records_[size_t(cur_)]->values;
}

// While OnCalcFields or a filter runs, calcRecord_ names the record it sees; -2 is the edit buffer.
QVariant TDataSet::GetFieldValue(const TField* f) const
{
    const TRecordData* rec = nullptr;
    if (state_ == dsCalcFields || state_ == dsFilter) {
        if (calcRecord_ == -2) rec = editBuffer_.get();
        else if (calcRecord_ >= 0 && calcRecord_ < int(records_.size())) rec = records_[size_t(calcRecord_)].get();
        else if (calcRecord_ >= 0 && calcRecord_ - int(records_.size()) < int(hidden_.size()))
            rec = hidden_[size_t(calcRecord_) - records_.size()].get();
    } else if ((state_ == dsEdit || state_ == dsInsert) && editBuffer_) {
        rec = editBuffer_.get();
    } else if (cur_ >= 0 && cur_ < int(records_.size())) {
        rec = records_[size_t(cur_)].get();
    }
    if (!rec || f->dataIndex < 0) return QVariant();
    if (f->FieldKind() == fkData) {
        if (size_t(f->dataIndex) >= rec->values.size()) return QVariant();
        return rec->values[size_t(f->dataIndex)];
    }
    if (!rec->calcValid && state_ != dsCalcFields) {
        int index = rec == editBuffer_.get() && state_ != dsBrowse ? -2 : cur_;
        if (state_ == dsFilter) index = calcRecord_;
        ComputeCalc(index);
    }
    if (size_t(f->dataIndex) >= rec->calc.size()) return QVariant();
    return rec->calc[size_t(f->dataIndex)];
}

void TDataSet::ComputeCalc(int recIndex) const
{
    auto* self = const_cast<TDataSet*>(this);
    TRecordData* rec = nullptr;
    if (recIndex == -2) rec = editBuffer_.get();
    else if (recIndex >= 0 && recIndex < int(records_.size())) rec = records_[size_t(recIndex)].get();
    else if (recIndex >= int(records_.size()) && recIndex - int(records_.size()) < int(hidden_.size()))
        rec = hidden_[size_t(recIndex) - records_.size()].get();
    if (!rec) return;
    rec->calc.assign(size_t(calcCount_), QVariant());
    rec->calcValid = true;
    if (calcCount_ == 0) return;
    TDataSetState saved = state_;
    int savedRecord = calcRecord_;
    self->state_ = dsCalcFields;
    self->calcRecord_ = recIndex;
    try {
        for (TField* f : fields_) {
            if (f->FieldKind() != fkLookup || !f->LookupDataSet || !f->LookupDataSet->Active()) continue;
            QStringList keys = f->KeyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
            QVariantList values;
            bool anyNull = false;
            for (auto& k : keys) {
                QVariant v = FieldByName(k.trimmed())->Value();
                anyNull = anyNull || IsNullVariant(v);
                values << v;
            }
            if (anyNull) continue;
            rec->calc[size_t(f->dataIndex)] = f->LookupDataSet->Lookup(
                f->LookupKeyFields, values.size() == 1 ? values[0] : QVariant(values), f->LookupResultField);
        }
        data::Invoke(OnCalcFields, self);
    } catch (...) {
        self->state_ = saved;
        self->calcRecord_ = savedRecord;
        throw;
    }
    self->state_ = saved;
    self->calcRecord_ = savedRecord;
}

QVariant TDataSet::RecordValue(int recIndex, const TField* field) const
{
    if (recIndex == cur_ && (state_ == dsEdit || state_ == dsInsert)) return GetFieldValue(field);
    const auto* vals = ValuesOf(recIndex);
    if (!vals || !field || field->dataIndex < 0) return QVariant();
    if (field->FieldKind() == fkData) return (*vals)[size_t(field->dataIndex)];
    TRecordData* rec = records_[size_t(recIndex)].get();
    if (!rec->calcValid) ComputeCalc(recIndex);
    return size_t(field->dataIndex) < rec->calc.size() ? rec->calc[size_t(field->dataIndex)] : QVariant();
}

QString TDataSet::RecordDisplayText(int recIndex, const TField* field) const
{
    if (recIndex == cur_ || state_ == dsInactive) return field->DisplayText();
    auto* self = const_cast<TDataSet*>(this);
    TDataSetState saved = state_;
    int savedRecord = calcRecord_;
    if (!records_[size_t(recIndex)]->calcValid) ComputeCalc(recIndex);
    // Shows the record through the same field object without scrolling.
    self->state_ = dsFilter;
    self->calcRecord_ = recIndex;
    QString text;
    try {
        text = field->DisplayText();
    } catch (...) {
        self->state_ = saved;
        self->calcRecord_ = savedRecord;
        throw;
    }
    self->state_ = saved;
    self->calcRecord_ = savedRecord;
    return text;
}

void TDataSet::SetFieldValue(TField* f, const QVariant& value)
{
    if (state_ == dsCalcFields) {
        if (f->FieldKind() == fkData)
            throw EDatabaseError(QStringLiteral("Campo '%1' não pode ser modificado ao calcular").arg(f->FieldName()));
        TRecordData* rec = calcRecord_ == -2 ? editBuffer_.get()
                           : calcRecord_ >= 0 && calcRecord_ < int(records_.size()) ? records_[size_t(calcRecord_)].get()
                           : calcRecord_ >= int(records_.size()) ? hidden_[size_t(calcRecord_) - records_.size()].get()
                                                                 : nullptr;
        if (rec && size_t(f->dataIndex) < rec->calc.size()) rec->calc[size_t(f->dataIndex)] = Coerce(f, value);
        return;
    }
    if (state_ != dsEdit && state_ != dsInsert)
        throw EDatabaseError(QStringLiteral("%1: o conjunto de dados não está em modo de edição ou inclusão")
                                 .arg(Name.isEmpty() ? f->FieldName() : Name));
    if (f->FieldKind() != fkData) {
        if (size_t(f->dataIndex) < editBuffer_->calc.size()) editBuffer_->calc[size_t(f->dataIndex)] = Coerce(f, value);
        return;
    }
    if (f->ReadOnly) throw EDatabaseError(QStringLiteral("Campo '%1' não pode ser modificado").arg(f->FieldName()));
    QVariant coerced = Coerce(f, value);
    // Text longer than its column is refused here, before any statement runs; never cut.
    if ((f->DataType() == ftString || f->DataType() == ftMemo) && !IsNullVariant(coerced))
        coerced = data::CheckedText(f->FieldName(), coerced.toString(), f->DataType() == ftString ? f->Size() : 0);
    auto& slot = editBuffer_->values[size_t(f->dataIndex)];
    QVariant old = slot;
    slot = coerced;
    if (f->OnValidate) {
        try {
            f->OnValidate(f);
        } catch (...) {
            slot = old;
            throw;
        }
    }
    modified_ = true;
    editBuffer_->calcValid = false;
    if (f->OnChange) f->OnChange(f);
    DataEvent(deRecordChange, f);
}

bool TDataSet::CanModify() const { return state_ != dsInactive && DoCanModify(); }

void TDataSet::CheckCanModifyOrThrow() const
{
    if (!DoCanModify())
        throw EDatabaseError(QStringLiteral("%1: não é possível modificar um conjunto de dados somente leitura")
                                 .arg(Name.isEmpty() ? QStringLiteral("Conjunto de dados") : Name));
}

// A change written inside a transaction still open is neither edited nor deleted until that
// transaction ends: its commit or rollback decides what the record is.
void TDataSet::CheckNotAwaitingCommit(const TRecordData& rec) const
{
    if (rec.appliedMark)
        throw EDatabaseError(QStringLiteral("%1: o registro foi gravado numa transação ainda aberta; conclua-a antes de "
                                            "alterá-lo")
                                 .arg(Name.isEmpty() ? QStringLiteral("Conjunto de dados") : Name));
}

void TDataSet::BeginInsertAppend(bool append)
{
    CheckBrowseMode();
    CheckCanModifyOrThrow();
    data::Invoke(BeforeInsert, this);
    data::Invoke(BeforeScroll, this);
    auto rec = std::make_shared<TRecordData>();
    rec->values.assign(columns_.size(), QVariant());
    rec->status = usInserted;
    // Append goes after the last row of the result, so the rest is read first.
    if (append) FetchAll();
    rec->seq = nextSeq_++;
    int at = append || cur_ < 0 ? int(records_.size()) : cur_;
    records_.insert(records_.begin() + at, rec);
    cur_ = at;
    editBuffer_ = rec;
    bof_ = eof_ = false;
    modified_ = false;
    state_ = dsInsert;
    DataEvent(deState);
    NotifyDataSetChanged();
    try {
        data::Invoke(OnNewRecord, this);
    } catch (...) {
        Cancel();
        throw;
    }
    // Defaults set by OnNewRecord do not by themselves make the record modified.
    modified_ = false;
    data::Invoke(AfterInsert, this);
    data::Invoke(AfterScroll, this);
}

void TDataSet::Append() { BeginInsertAppend(true); }
void TDataSet::Insert() { BeginInsertAppend(false); }

void TDataSet::Edit()
{
    CheckActive();
    if (state_ == dsEdit || state_ == dsInsert) return;
    if (records_.empty()) {
        Insert();
        return;
    }
    CheckCanModifyOrThrow();
    CheckNotAwaitingCommit(*records_[size_t(cur_)]);
    data::Invoke(BeforeEdit, this);
    editBuffer_ = std::make_shared<TRecordData>(*records_[size_t(cur_)]);
    modified_ = false;
    state_ = dsEdit;
    DataEvent(deState);
    data::Invoke(AfterEdit, this);
}

void TDataSet::Post()
{
    CheckActive();
    if (state_ != dsEdit && state_ != dsInsert) return;
    DataEvent(deUpdateData);
    data::Invoke(BeforePost, this);
    for (TField* f : fields_)
        if (f->Required && f->FieldKind() == fkData && f->IsNull())
            throw EDatabaseError(QStringLiteral("O campo '%1' deve ter um valor").arg(f->GetDisplayLabel()));
    // Its own write must not make the cursor lose or repeat a row: read the rest first.
    if (!cachedUpdates_) FetchAll();
    auto& rec = records_[size_t(cur_)];
    if (state_ == dsInsert) {
        if (!cachedUpdates_) {
            std::vector<QVariant> values = editBuffer_->values;
            DoApplyRecord(usInserted, {}, values);
            editBuffer_->values = std::move(values);
            editBuffer_->status = usUnmodified;
        } else {
            editBuffer_->status = usInserted;
        }
    } else {
        if (!cachedUpdates_) {
            std::vector<QVariant> values = editBuffer_->values;
            DoApplyRecord(usModified, rec->values, values);
            editBuffer_->values = std::move(values);
            editBuffer_->status = usUnmodified;
            editBuffer_->original.clear();
        } else if (rec->status == usUnmodified) {
            editBuffer_->original = rec->values;
            editBuffer_->status = usModified;
        }
        rec = editBuffer_;
    }
    rec->calcValid = false;
    editBuffer_.reset();
    modified_ = false;
    state_ = dsBrowse;
    DataEvent(deState);
    NotifyDataSetChanged();
    data::Invoke(AfterPost, this);
}

void TDataSet::Cancel()
{
    if (state_ != dsEdit && state_ != dsInsert) return;
    data::Invoke(BeforeCancel, this);
    if (state_ == dsInsert) {
        records_.erase(records_.begin() + cur_);
        if (cur_ >= int(records_.size())) cur_ = int(records_.size()) - 1;
        eof_ = records_.empty();
        bof_ = records_.empty();
    }
    editBuffer_.reset();
    modified_ = false;
    state_ = dsBrowse;
    DataEvent(deState);
    NotifyDataSetChanged();
    data::Invoke(AfterCancel, this);
}

void TDataSet::Delete()
{
    CheckActive();
    if (state_ == dsInsert) {
        Cancel();
        return;
    }
    if (records_.empty())
        throw EDatabaseError(QStringLiteral("Não é possível excluir: o conjunto de dados está vazio"));
    CheckCanModifyOrThrow();
    CheckNotAwaitingCommit(*records_[size_t(cur_)]);
    if (state_ == dsEdit) Cancel();
    data::Invoke(BeforeDelete, this);
    if (!cachedUpdates_) FetchAll();
    auto rec = records_[size_t(cur_)];
    if (cachedUpdates_) {
        if (rec->status != usInserted) {
            rec->status = usDeleted;
            deleted_.push_back(rec);
        }
    } else {
        std::vector<QVariant> none;
        DoApplyRecord(usDeleted, rec->status == usModified ? rec->original : rec->values, none);
    }
    records_.erase(records_.begin() + cur_);
    EnsureRecord(cur_);
    if (cur_ >= int(records_.size())) cur_ = int(records_.size()) - 1;
    eof_ = cur_ < 0 || cur_ == int(records_.size()) - 1 ? records_.empty() : false;
    bof_ = records_.empty();
    NotifyDataSetChanged();
    data::Invoke(AfterDelete, this);
    data::Invoke(AfterScroll, this);
    DoAfterScroll();
}

void TDataSet::DoApplyRecord(TUpdateStatus, const std::vector<QVariant>&, std::vector<QVariant>&)
{
    CheckCanModifyOrThrow();
}

int TDataSet::FindRecord(const QStringList& names, const QVariantList& values, TLocateOptions options,
                         int from) const
{
    std::vector<TField*> keys;
    for (auto& n : names) keys.push_back(FieldByName(n.trimmed()));
    const bool ci = options.Contains(loCaseInsensitive);
    const bool partial = options.Contains(loPartialKey);
    auto* self = const_cast<TDataSet*>(this);
    for (int i = std::max(0, from); i < int(records_.size()) || self->EnsureRecord(i); ++i) {
        bool all = true;
        for (size_t k = 0; k < keys.size() && all; ++k) {
            QVariant v = RecordValue(i, keys[k]);
            const QVariant& want = k < size_t(values.size()) ? values[int(k)] : QVariant();
            if (IsNullVariant(want) || IsNullVariant(v)) {
                all = IsNullVariant(want) && IsNullVariant(v);
                continue;
            }
            TFieldType t = keys[k]->DataType();
            if (t == ftString || t == ftMemo) {
                QString have = v.toString(), target = want.toString();
                if (partial) all = have.startsWith(target, ci ? Qt::CaseInsensitive : Qt::CaseSensitive);
                else all = QString::compare(have, target, ci ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
            } else {
                QVariant typed;
                try {
                    typed = Coerce(keys[k], want);
                } catch (const rtl::Exception&) {
                    all = false;
                    continue;
                }
                all = data::CompareValues(v, typed) == 0;
            }
        }
        if (all) return i;
    }
    return -1;
}

static QVariantList KeyList(const QStringList& names, const QVariant& keyValues)
{
    if (names.size() > 1 || keyValues.typeId() == QMetaType::QVariantList) return keyValues.toList();
    return QVariantList{keyValues};
}

bool TDataSet::Locate(const QString& keyFields, const QVariant& keyValues, TLocateOptions options)
{
    CheckBrowseMode();
    QStringList names = keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    int found = FindRecord(names, KeyList(names, keyValues), options, 0);
    if (found < 0) return false;
    DoScrollTo(found, false);
    return true;
}

QVariant TDataSet::Lookup(const QString& keyFields, const QVariant& keyValues, const QString& resultFields)
{
    CheckActive();
    QStringList names = keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    int found = FindRecord(names, KeyList(names, keyValues), {}, 0);
    if (found < 0) return QVariant();
    QStringList results = resultFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (results.size() == 1) return RecordValue(found, FieldByName(results[0].trimmed()));
    QVariantList out;
    for (auto& r : results) out << RecordValue(found, FieldByName(r.trimmed()));
    return out;
}

TBookmark TDataSet::GetBookmark() const
{
    if (cur_ < 0 || cur_ >= int(records_.size())) return nullptr;
    return std::static_pointer_cast<const void>(records_[size_t(cur_)]);
}

bool TDataSet::BookmarkValid(const TBookmark& b) const
{
    if (!b) return false;
    for (auto& r : records_)
        if (r.get() == b.get()) return true;
    return false;
}

void TDataSet::GotoBookmark(const TBookmark& b)
{
    CheckBrowseMode();
    for (size_t i = 0; i < records_.size(); ++i)
        if (records_[i].get() == b.get()) {
            DoScrollTo(int(i), false);
            return;
        }
    throw EDatabaseError(QStringLiteral("Registro não encontrado"));
}

void TDataSet::DisableControls() { ++disableCount_; }

void TDataSet::EnableControls()
{
    if (disableCount_ == 0) return;
    if (--disableCount_ == 0 && changedWhileDisabled_) {
        changedWhileDisabled_ = false;
        NotifyDataSetChanged();
    }
}

bool TDataSet::AcceptRecord(int recIndex)
{
    TDataSetState saved = state_;
    int savedRecord = calcRecord_;
    state_ = dsFilter;
    calcRecord_ = recIndex;
    bool accept = true;
    try {
        if (filterExpr_) {
            auto* expr = static_cast<data::FilterExpr*>(filterExpr_.get());
            accept = expr->Evaluate([&](const QString& name) { return FieldByName(name)->Value(); });
        }
        if (accept && OnFilterRecord) OnFilterRecord(this, accept);
    } catch (...) {
        state_ = saved;
        calcRecord_ = savedRecord;
        throw;
    }
    state_ = saved;
    calcRecord_ = savedRecord;
    return accept;
}

void TDataSet::ApplyFilterToAll()
{
    std::vector<std::shared_ptr<TRecordData>> all = std::move(records_);
    for (auto& h : hidden_) all.push_back(std::move(h));
    hidden_.clear();
    std::sort(all.begin(), all.end(), [](auto& a, auto& b) { return a->seq < b->seq; });
    records_ = std::move(all);
    if (!filtered_ || (!filterExpr_ && !OnFilterRecord)) return;
    std::vector<std::shared_ptr<TRecordData>> shown, hidden;
    for (size_t i = 0; i < records_.size(); ++i) {
        if (AcceptRecord(int(i))) shown.push_back(records_[i]);
        else hidden.push_back(records_[i]);
    }
    records_ = std::move(shown);
    hidden_ = std::move(hidden);
}

void TDataSet::SetFilter(const QString& f)
{
    if (f == filter_ && (filterExpr_ || f.trimmed().isEmpty())) return;
    std::shared_ptr<void> expr;
    if (!f.trimmed().isEmpty()) expr = data::FilterExpr::Parse(f);
    QString oldFilter = std::exchange(filter_, f);
    std::shared_ptr<void> oldExpr = std::exchange(filterExpr_, expr);
    if (Active() && filtered_) {
        CheckBrowseMode();
        bool again = false;
        try {
            again = DoFilterChanged();
        } catch (...) {
            filter_ = std::move(oldFilter);
            filterExpr_ = std::move(oldExpr);
            throw;
        }
        if (again) ReadAgainFromFirst();
        else ApplyFilterToAll();
        First();
        NotifyDataSetChanged();
    }
}

const data::FilterExpr* TDataSet::ActiveFilter() const
{
    return filtered_ ? static_cast<const data::FilterExpr*>(filterExpr_.get()) : nullptr;
}

void TDataSet::SetFiltered(bool v)
{
    if (v == filtered_) return;
    filtered_ = v;
    if (Active()) {
        CheckBrowseMode();
        bool again = false;
        try {
            again = DoFilterChanged();
        } catch (...) {
            filtered_ = !v;
            throw;
        }
        if (again) ReadAgainFromFirst();
        else ApplyFilterToAll();
        First();
        NotifyDataSetChanged();
    }
}

void TDataSet::SetCachedUpdates(bool v)
{
    if (v == cachedUpdates_) return;
    if (!v && UpdatesPending()) CancelUpdates();
    cachedUpdates_ = v;
}

bool TDataSet::UpdatesPending() const
{
    if (!deleted_.empty()) return true;
    for (auto& r : records_)
        if (r->status != usUnmodified) return true;
    for (auto& r : hidden_)
        if (r->status != usUnmodified) return true;
    return false;
}

TUpdateStatus TDataSet::UpdateStatus() const
{
    if (cur_ < 0 || cur_ >= int(records_.size())) return usUnmodified;
    return records_[size_t(cur_)]->status;
}

void TDataSet::ApplyUpdates()
{
    CheckActive();
    CheckBrowseMode();
    FetchAll();
    // Changes already written in the open transaction are not written again.
    std::vector<std::shared_ptr<TRecordData>> batch;
    for (auto& r : deleted_)
        if (!r->appliedMark) batch.push_back(r);
    for (auto* list : {&records_, &hidden_})
        for (auto& r : *list)
            if (r->status != usUnmodified && !r->appliedMark) batch.push_back(r);
    if (batch.empty()) return;
    const uint64_t mark = DoStartApply();
    std::vector<std::vector<QVariant>> before;
    before.reserve(batch.size());
    try {
        for (auto& r : batch) {
            before.push_back(r->values);
            if (r->status == usDeleted) {
                std::vector<QVariant> none;
                DoApplyRecord(usDeleted, r->original.empty() ? r->values : r->original, none);
            } else if (r->status == usInserted) {
                DoApplyRecord(usInserted, {}, r->values);
            } else if (r->status == usModified) {
                DoApplyRecord(usModified, r->original, r->values);
            }
        }
        DoCommitApply();
    } catch (...) {
        // Nothing of the batch stays written, and the records show what the user typed.
        for (size_t i = 0; i < before.size(); ++i) {
            batch[i]->values = std::move(before[i]);
            batch[i]->calcValid = false;
        }
        try {
            DoRollbackApply();
        } catch (...) {
        }
        throw;
    }
    if (mark == 0) {
        // Written and committed: the cache is empty again, so a second ApplyUpdates writes nothing twice.
        CommitUpdates();
    } else {
        for (size_t i = 0; i < batch.size(); ++i) {
            batch[i]->appliedMark = mark;
            batch[i]->beforeApply = std::move(before[i]);
        }
        awaitingApply_ = true;
    }
    NotifyDataSetChanged();
}

void TDataSet::AppliedUpdatesEnded(uint64_t mark, bool kept)
{
    if (!awaitingApply_) return;
    bool changed = false;
    bool remaining = false;
    auto end = [&](TRecordData& r) {
        if (!r.appliedMark) return false;
        if (r.appliedMark <= mark) {
            remaining = true;
            return false;
        }
        changed = true;
        r.appliedMark = 0;
        if (kept) {
            r.status = usUnmodified;
            r.original.clear();
        } else {
            r.values = std::move(r.beforeApply);
            r.calcValid = false;
        }
        r.beforeApply.clear();
        return true;
    };
    for (auto* list : {&records_, &hidden_})
        for (auto& r : *list) end(*r);
    deleted_.erase(std::remove_if(deleted_.begin(), deleted_.end(), [&](auto& r) { return end(*r) && kept; }),
                   deleted_.end());
    awaitingApply_ = remaining;
    if (changed && Active()) NotifyDataSetChanged();
}

void TDataSet::CommitUpdates()
{
    // Changes waiting for their transaction are settled by its end, not here.
    deleted_.erase(std::remove_if(deleted_.begin(), deleted_.end(), [](auto& r) { return !r->appliedMark; }),
                   deleted_.end());
    for (auto* list : {&records_, &hidden_})
        for (auto& r : *list) {
            if (r->appliedMark) continue;
            r->status = usUnmodified;
            r->original.clear();
        }
}

void TDataSet::CancelUpdates()
{
    if (!Active()) return;
    if (state_ == dsEdit || state_ == dsInsert) Cancel();
    // Changes already written in an open transaction stay: its end decides them.
    auto cancelled = [](const std::shared_ptr<TRecordData>& r) { return !r->appliedMark; };
    for (auto* list : {&records_, &hidden_}) {
        for (auto& r : *list) {
            if (!cancelled(r) || r->status == usInserted) continue;
            if (r->status == usModified) {
                r->values = r->original;
                r->original.clear();
                r->calcValid = false;
            }
            r->status = usUnmodified;
        }
    }
    for (auto* list : {&records_, &hidden_})
        list->erase(std::remove_if(list->begin(), list->end(),
                                   [&](auto& r) { return r->status == usInserted && cancelled(r); }),
                    list->end());
    std::vector<std::shared_ptr<TRecordData>> stillDeleted;
    for (auto& d : deleted_) {
        if (!cancelled(d)) {
            stillDeleted.push_back(d);
            continue;
        }
        // A row edited before it was deleted comes back as it was read.
        if (!d->original.empty()) {
            d->values = d->original;
            d->original.clear();
            d->calcValid = false;
        }
        d->status = usUnmodified;
        records_.push_back(d);
    }
    deleted_ = std::move(stillDeleted);
    std::sort(records_.begin(), records_.end(), [](auto& a, auto& b) { return a->seq < b->seq; });
    if (filtered_) ApplyFilterToAll();
    EnsureRecord(std::max(cur_, 0));
    cur_ = records_.empty() ? -1 : std::clamp(cur_, 0, int(records_.size()) - 1);
    bof_ = cur_ <= 0;
    eof_ = records_.empty();
    NotifyDataSetChanged();
}
