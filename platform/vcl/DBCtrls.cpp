#include "platform/vcl/DBCtrls.h"

#include "platform/vcl/DataModel.h"

#include <QKeyEvent>

// ---- TFieldDataLink --------------------------------------------------------------------

TFieldDataLink::~TFieldDataLink()
{
    if (DataSource()) DataSource()->RemoveLink(this);
}

TField* TFieldDataLink::Field() const
{
    TDataSet* ds = DataSet();
    if (!ds || !ds->Active() || FieldName.isEmpty()) return nullptr;
    if (ds->FieldsGeneration() != foundGeneration_ || FieldName != foundName_) {
        field_ = ds->FindField(FieldName);
        foundName_ = FieldName;
        foundGeneration_ = ds->FieldsGeneration();
    }
    return field_;
}

bool TFieldDataLink::Editing() const
{
    TDataSet* ds = DataSet();
    return ds && (ds->State() == dsEdit || ds->State() == dsInsert);
}

bool TFieldDataLink::Edit()
{
    if (Editing()) return true;
    TDataSource* src = DataSource();
    TField* f = Field();
    if (!src || !f || f->ReadOnly || !src->AutoEdit) return false;
    if (DataSet()->TakesViewEdits()) return f->FieldKind() == fkData;
    if (!DataSet()->CanModify()) return false;
    src->Edit();
    return Editing();
}

void TFieldDataLink::Write(const std::function<void(TField&)>& write)
{
    TField* f = Field();
    if (!f) return;
    TDataSet* ds = DataSet();
    if (!ds->TakesViewEdits()) {
        write(*f);
        return;
    }
    bool reached = false;
    try {
        ds->HandOverEdit(
            *f, [&] { write(*f); }, &reached);
    } catch (...) {
        if (reached) {
            Modified = false;
            if (OnDataChange) OnDataChange();
        }
        throw;
    }
}

void TFieldDataLink::Bind(TDataSource* source)
{
    if (DataSource() == source) return;
    if (DataSource()) DataSource()->RemoveLink(this);
    if (source) source->AddLink(this);
    Modified = false;
    if (OnDataChange) OnDataChange();
}

void TFieldDataLink::ActiveChanged()
{
    Modified = false;
    if (OnDataChange) OnDataChange();
}

void TFieldDataLink::DataSetChanged()
{
    Modified = false;
    if (OnDataChange) OnDataChange();
}

void TFieldDataLink::RecordChanged(TField* field)
{
    if (field && field != Field()) return;
    Modified = false;
    if (OnDataChange) OnDataChange();
}

void TFieldDataLink::StateChanged()
{
    if (OnStateChange) OnStateChange();
}

void TFieldDataLink::UpdateData()
{
    if (Modified && OnUpdateData) OnUpdateData();
}

// ---- TDBEdit ---------------------------------------------------------------------------

TDBEdit::TDBEdit(QWidget* parent) : TMaskEdit(parent)
{
    link_.OnDataChange = [this] { DataChange(); };
    link_.OnUpdateData = [this] {
        const QString text = TMaskEdit::Text();
        link_.Write([&](TField& f) { f.SetText(text); });
        link_.Modified = false;
    };
    link_.OnStateChange = [this] {
        if (!link_.Editing()) DataChange();
    };
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (updating_) return;
        bool ok = false;
        Guarded(this, [&] { ok = !readOnly_ && link_.Edit(); });
        if (!ok) {
            DataChange();
            return;
        }
        link_.Modified = true;
    });
    DataChange();
}

void TDBEdit::SetDataSource(TDataSource* source) { link_.Bind(source); }

void TDBEdit::SetDataField(const QString& name)
{
    link_.FieldName = name;
    DataChange();
}

void TDBEdit::SetReadOnly(bool on)
{
    readOnly_ = on;
    DataChange();
}

void TDBEdit::DataChange()
{
    if (link_.Modified) return;
    updating_ = true;
    TField* f = link_.Field();
    QString text;
    if (f) {
        if (!f->EditMask.isEmpty() && EditMask() != f->EditMask) SetEditMask(f->EditMask);
        Guarded(this, [&] { text = hasFocus() && link_.Editing() ? f->Text() : f->DisplayText(); });
        // (setting a length lays the text out again even when it is the same)
        if (f->Size() > 0 && (f->DataType() == ftString) && (MaxLength() != f->Size() || maxLength() != f->Size()))
            SetMaxLength(f->Size());
    }
    setReadOnly(readOnly_ || !f || f->ReadOnly);
    // An edit without the focus already showing the value keeps it: each refresh of the dataset's
    // controls would otherwise shape every edit's text again.
    const QString shown = CharCase() == ecUpperCase   ? text.toUpper()
                          : CharCase() == ecLowerCase ? text.toLower()
                                                      : text;
    bool differs = true;
    {
        const vcl::TQuietReads quiet; // the edit's own look at what it shows
        differs = hasFocus() || IsMasked() || Text() != shown;
    }
    if (differs) SetText(text);
    setModified(false);
    updating_ = false;
}

void TDBEdit::UpdateRecord()
{
    if (link_.Modified && link_.OnUpdateData) link_.OnUpdateData();
}

void TDBEdit::DoExit()
{
    const bool ok = Guarded(this, [this] { UpdateRecord(); });
    if (ok) DataChange();
    TMaskEdit::DoExit();
}

void TDBEdit::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && link_.Modified) {
        link_.Modified = false;
        DataChange();
        selectAll();
        return;
    }
    TMaskEdit::keyPressEvent(e);
}

// ---- TDBMemo ---------------------------------------------------------------------------

TDBMemo::TDBMemo(QWidget* parent) : TMemo(parent)
{
    link_.OnDataChange = [this] { DataChange(); };
    link_.OnUpdateData = [this] {
        const QString text = toPlainText();
        link_.Write([&](TField& f) { f.SetAsString(text); });
        link_.Modified = false;
    };
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (updating_) return;
        bool ok = false;
        Guarded(this, [&] { ok = link_.Edit(); });
        if (!ok) {
            DataChange();
            return;
        }
        link_.Modified = true;
    });
}

void TDBMemo::SetDataSource(TDataSource* source) { link_.Bind(source); }

void TDBMemo::SetDataField(const QString& name)
{
    link_.FieldName = name;
    DataChange();
}

void TDBMemo::DataChange()
{
    if (link_.Modified) return;
    updating_ = true;
    TField* f = link_.Field();
    QString text;
    if (f) Guarded(this, [&] { text = f->AsString(); });
    setReadOnly(!f || f->ReadOnly);
    SetText(text);
    updating_ = false;
}

void TDBMemo::UpdateRecord()
{
    if (link_.Modified && link_.OnUpdateData) link_.OnUpdateData();
}

void TDBMemo::DoExit()
{
    Guarded(this, [this] { UpdateRecord(); });
    TMemo::DoExit();
}

// ---- TDBText ---------------------------------------------------------------------------

TDBText::TDBText(QWidget* parent) : TLabel(parent)
{
    SetShowAccelChar(false);
    link_.OnDataChange = [this] {
        QString text;
        if (TField* f = link_.Field()) Guarded(this, [&] { text = f->DisplayText(); });
        SetCaption(text);
    };
}

void TDBText::SetDataSource(TDataSource* source) { link_.Bind(source); }

void TDBText::SetDataField(const QString& name)
{
    link_.FieldName = name;
    if (link_.OnDataChange) link_.OnDataChange();
}

// ---- TDBCheckBox -----------------------------------------------------------------------

TDBCheckBox::TDBCheckBox(QWidget* parent) : TCheckBox(parent)
{
    link_.OnDataChange = [this] { DataChange(); };
    connect(this, &QCheckBox::toggled, this, [this](bool on) {
        if (updating_) return;
        TField* f = link_.Field();
        bool ok = false;
        Guarded(this, [&] {
            if (!f || !link_.Edit()) return;
            link_.Write([&](TField& field) {
                if (field.DataType() == ftBoolean) field.SetAsBoolean(on);
                else field.SetAsString(on ? ValueChecked : ValueUnchecked);
            });
            ok = true;
        });
        if (!ok) DataChange();
    });
}

void TDBCheckBox::SetDataSource(TDataSource* source) { link_.Bind(source); }

void TDBCheckBox::SetDataField(const QString& name)
{
    link_.FieldName = name;
    DataChange();
}

void TDBCheckBox::DataChange()
{
    TField* f = link_.Field();
    bool on = false;
    if (f) {
        Guarded(this, [&] {
            if (f->IsNull()) on = false;
            else if (f->DataType() == ftBoolean) on = f->AsBoolean();
            else on = f->AsString().compare(ValueChecked, Qt::CaseInsensitive) == 0;
        });
    }
    if (on == isChecked()) return;
    updating_ = true;
    SetChecked(on);
    updating_ = false;
}

// ---- TDBRadioGroup ---------------------------------------------------------------------

TDBRadioGroup::TDBRadioGroup(QWidget* parent) : TRadioGroup(parent)
{
    link_.OnDataChange = [this] { DataChange(); };
}

void TDBRadioGroup::SetDataSource(TDataSource* source) { link_.Bind(source); }

void TDBRadioGroup::SetDataField(const QString& name)
{
    link_.FieldName = name;
    DataChange();
}

QString TDBRadioGroup::ValueOf(int index) const
{
    if (index < 0) return QString();
    if (index < Values.size()) return Values[index];
    return const_cast<TDBRadioGroup*>(this)->Items().Get(index);
}

void TDBRadioGroup::DataChange()
{
    QString v;
    if (TField* f = link_.Field()) Guarded(this, [&] { v = f->AsString(); });
    int index = -1;
    for (int i = 0; i < Items().Count(); ++i)
        if (ValueOf(i).compare(v, Qt::CaseInsensitive) == 0) index = i;
    updating_ = true;
    SetItemIndex(index);
    updating_ = false;
    if (v != value_) {
        value_ = v;
        Fire(this, OnChange);
    }
}

void TDBRadioGroup::Changed()
{
    if (updating_) return;
    const QString v = ValueOf(ItemIndex());
    bool ok = false;
    Guarded(this, [&] {
        TField* f = link_.Field();
        if (!f || !link_.Edit()) return;
        link_.Write([&](TField& field) { field.SetAsString(v); });
        ok = true;
    });
    if (!ok) {
        DataChange();
        return;
    }
    if (v != value_) {
        value_ = v;
        Fire(this, OnChange);
    }
}

// ---- TDBComboBox -----------------------------------------------------------------------

TDBComboBox::TDBComboBox(QWidget* parent) : TComboBox(parent)
{
    link_.OnDataChange = [this] { DataChange(); };
    link_.OnUpdateData = [this] {
        const QString text = currentText();
        link_.Write([&](TField& f) { f.SetAsString(text); });
        link_.Modified = false;
    };
    auto edited = [this] {
        if (updating_) return;
        bool ok = false;
        Guarded(this, [&] { ok = link_.Edit(); });
        if (!ok) {
            DataChange();
            return;
        }
        link_.Modified = true;
    };
    connect(this, QOverload<int>::of(&QComboBox::activated), this, [this, edited] {
        edited();
        Guarded(this, [this] { UpdateRecord(); });
    });
    connect(this, &QComboBox::editTextChanged, this, [this, edited] {
        if (hasFocus()) edited();
    });
}

void TDBComboBox::SetDataSource(TDataSource* source) { link_.Bind(source); }

void TDBComboBox::SetDataField(const QString& name)
{
    link_.FieldName = name;
    DataChange();
}

void TDBComboBox::DataChange()
{
    if (link_.Modified) return;
    updating_ = true;
    QString v;
    int size = 0;
    if (TField* f = link_.Field())
        Guarded(this, [&] {
            v = f->AsString();
            size = f->Size();
        });
    if (isEditable()) SetText(v);
    else SetItemIndex(ItemOfValue(v, size));
    updating_ = false;
}

// A list shows the item of the value, or none (as VCL's data-aware combo box). A value that fills
// its column and begins exactly one item is that item cut to the column.
int TDBComboBox::ItemOfValue(const QString& value, int columnSize) const
{
    if (value.isEmpty()) return -1;
    const int exact = findText(value, Qt::MatchFixedString);
    if (exact >= 0 || columnSize <= 0 || value.size() != columnSize) return exact;
    int found = -1;
    for (int i = 0; i < count(); ++i)
        if (itemText(i).size() > columnSize && itemText(i).left(columnSize) == value) {
            if (found >= 0) return -1;
            found = i;
        }
    return found;
}

void TDBComboBox::UpdateRecord()
{
    if (link_.Modified && link_.OnUpdateData) link_.OnUpdateData();
}

void TDBComboBox::DoExit()
{
    Guarded(this, [this] { UpdateRecord(); });
    TComboBox::DoExit();
}

// ---- TDBLookupComboBox -----------------------------------------------------------------

TDBLookupComboBox::TDBLookupComboBox(QWidget* parent) : TControlOf<QComboBox>(parent), list_(new TDataSetModel(this))
{
    setEditable(false);
    setModel(list_);
    resize(145, 23);
    list_->OnReset = [this] { ShowKey(); };
    link_.OnDataChange = [this] { DataChange(); };
    connect(this, QOverload<int>::of(&QComboBox::activated), this, [this](int row) {
        TDataSet* ds = list_->DataSet();
        const int keyCol = list_->ColumnOf(keyField_);
        if (!ds || keyCol < 0 || row < 0) return;
        const QVariant key = ds->RecordValue(row, list_->ColumnField(keyCol));
        if (!link_.DataSource() || link_.FieldName.isEmpty()) {
            keyValue_ = key;
            Fire(this, OnChange);
            return;
        }
        bool ok = false;
        Guarded(this, [&] {
            TField* f = link_.Field();
            if (!f || !link_.Edit()) return;
            link_.Write([&](TField& field) { field.SetValue(key); });
            ok = true;
        });
        if (!ok) DataChange();
        else Fire(this, OnChange);
    });
}

TDBLookupComboBox::~TDBLookupComboBox() { list_->SetSource(nullptr); }

void TDBLookupComboBox::SetDataSource(TDataSource* source) { link_.Bind(source); }

void TDBLookupComboBox::SetDataField(const QString& name)
{
    link_.FieldName = name;
    DataChange();
}

TDataSource* TDBLookupComboBox::ListSource() const { return list_->Source(); }

void TDBLookupComboBox::SetListSource(TDataSource* source) { list_->SetSource(source); }

void TDBLookupComboBox::SetKeyField(const QString& name)
{
    keyField_ = name;
    SetListField(listField_);
}

void TDBLookupComboBox::SetListField(const QString& name)
{
    listField_ = name;
    QStringList names{listField_.isEmpty() ? keyField_ : listField_};
    if (!keyField_.isEmpty() && keyField_.compare(names[0], Qt::CaseInsensitive) != 0) names << keyField_;
    list_->SetFieldNames(names);
    setModelColumn(0);
}

void TDBLookupComboBox::FetchWholeList()
{
    while (list_->canFetchMore(QModelIndex())) {
        const int before = list_->rowCount();
        list_->fetchMore(QModelIndex());
        if (list_->rowCount() == before) break;
    }
}

void TDBLookupComboBox::keyPressEvent(QKeyEvent* e)
{
    if (!e->text().isEmpty() && e->text().at(0).isPrint() &&
        !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        FetchWholeList();
    TControlOf<QComboBox>::keyPressEvent(e);
}

void TDBLookupComboBox::showPopup()
{
    FetchWholeList();
    TControlOf<QComboBox>::showPopup();
}

void TDBLookupComboBox::SetKeyValue(const QVariant& key)
{
    keyValue_ = key;
    ShowKey();
}

void TDBLookupComboBox::DataChange()
{
    if (TField* f = link_.Field()) {
        Guarded(this, [&] { keyValue_ = f->Value(); });
    } else if (link_.DataSource()) {
        keyValue_ = QVariant();
    }
    ShowKey();
}

void TDBLookupComboBox::ShowKey()
{
    updating_ = true;
    int row = -1;
    TDataSet* ds = list_->DataSet();
    const int keyCol = list_->ColumnOf(keyField_);
    if (ds && ds->Active() && keyCol >= 0 && keyValue_.isValid() && !keyValue_.isNull()) {
        TField* kf = list_->ColumnField(keyCol);
        for (int r = 0; r < list_->rowCount(); ++r)
            if (ds->RecordValue(r, kf).toString() == keyValue_.toString()) {
                row = r;
                break;
            }
    }
    setCurrentIndex(row);
    updating_ = false;
}

// ---- TDBImage --------------------------------------------------------------------------

TDBImage::TDBImage(QWidget* parent) : TImage(parent)
{
    SetProportional(true);
    SetCenter(true);
    link_.OnDataChange = [this] { DataChange(); };
}

void TDBImage::SetDataSource(TDataSource* source) { link_.Bind(source); }

void TDBImage::SetDataField(const QString& name)
{
    link_.FieldName = name;
    DataChange();
}

void TDBImage::DataChange()
{
    QImage img;
    if (TField* f = link_.Field())
        Guarded(this, [&] {
            if (!f->IsNull()) img = QImage::fromData(f->AsBytes());
        });
    Picture().Assign(img);
}

void TDBImage::LoadFromFile(const QString& path)
{
    TField* f = link_.Field();
    if (!f || !link_.Edit()) return;
    link_.Write([&](TField& field) { field.LoadFromFile(path); });
}
