#pragma once
// Data-aware controls: each shows one field of its data source's current record and writes
// what the user changed back into it (before a post, on exit, or at once for choices).

#include "platform/data/DB.h"
#include "platform/vcl/ExtCtrls.h"

#include <QComboBox>
#include <QLabel>

#include <functional>

class TDataSetModel;

// The link of a control to one field of a data source.
class TFieldDataLink : public TDataLink {
public:
    ~TFieldDataLink() override;
    QString FieldName;
    TField* Field() const;
    bool Editing() const;
    // Puts the dataset in edit when the source allows it; false when it cannot be edited. Over a
    // view whose owner takes its controls' edits (TDataSet::TakesViewEdits) the dataset stays in
    // browse and the field is edited all the same.
    bool Edit();
    // The control's write of its field: into the record, or over such a view handed to the
    // owner. When the owner refuses the value the control shows the dataset's value again before
    // the error goes on; a value the field refuses leaves the control as an edit's error does.
    void Write(const std::function<void(TField&)>& write);
    void Bind(TDataSource* source);
    bool Modified = false;

    std::function<void()> OnDataChange;
    std::function<void()> OnUpdateData;
    std::function<void()> OnStateChange;

private:
    // The field last found by its name, while the dataset's fields stay the ones it was found
    // among: every link hears of each field changed and compares it with its own.
    mutable TField* field_ = nullptr;
    mutable QString foundName_;
    mutable uint64_t foundGeneration_ = 0;
    void ActiveChanged() override;
    void DataSetChanged() override;
    void RecordChanged(TField* field) override;
    void StateChanged() override;
    void UpdateData() override;
};

class TDBEdit : public TMaskEdit {
public:
    explicit TDBEdit(QWidget* parent);
    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source);
    QString DataField() const
    {
        vcl::NoteRead(this);
        return link_.FieldName;
    }
    void SetDataField(const QString& name);
    TField* Field() const { return link_.Field(); }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool on);
    // Writes the pending text into the field (VCL's UpdateRecord).
    void UpdateRecord();

protected:
    void DoExit() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void DataChange();
    TFieldDataLink link_;
    bool readOnly_ = false;
    bool updating_ = false;
};

class TDBMemo : public TMemo {
public:
    explicit TDBMemo(QWidget* parent);
    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source);
    QString DataField() const
    {
        vcl::NoteRead(this);
        return link_.FieldName;
    }
    void SetDataField(const QString& name);
    TField* Field() const { return link_.Field(); }
    void UpdateRecord();

protected:
    void DoExit() override;

private:
    void DataChange();
    TFieldDataLink link_;
    bool updating_ = false;
};

class TDBText : public TLabel {
public:
    explicit TDBText(QWidget* parent);
    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source);
    QString DataField() const
    {
        vcl::NoteRead(this);
        return link_.FieldName;
    }
    void SetDataField(const QString& name);
    TField* Field() const { return link_.Field(); }

private:
    TFieldDataLink link_;
};

class TDBCheckBox : public TCheckBox {
public:
    explicit TDBCheckBox(QWidget* parent);
    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source);
    QString DataField() const
    {
        vcl::NoteRead(this);
        return link_.FieldName;
    }
    void SetDataField(const QString& name);
    TField* Field() const { return link_.Field(); }
    // Field texts of the two states; a Boolean field uses true and false.
    QString ValueChecked = QStringLiteral("True");
    QString ValueUnchecked = QStringLiteral("False");

private:
    void DataChange();
    TFieldDataLink link_;
    bool updating_ = false;
};

class TDBRadioGroup : public TRadioGroup {
public:
    explicit TDBRadioGroup(QWidget* parent);
    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source);
    QString DataField() const
    {
        vcl::NoteRead(this);
        return link_.FieldName;
    }
    void SetDataField(const QString& name);
    TField* Field() const { return link_.Field(); }
    // Field value of each item; when empty the item texts are the values.
    QStringList Values;
    QString Value() const { return value_; }
    // OnChange fires whenever the value changes, also when the record moves.
    TNotifyEvent OnChange;

protected:
    void Changed() override;

private:
    void DataChange();
    QString ValueOf(int index) const;
    TFieldDataLink link_;
    QString value_;
    bool updating_ = false;
};

class TDBComboBox : public TComboBox {
public:
    explicit TDBComboBox(QWidget* parent);
    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source);
    QString DataField() const
    {
        vcl::NoteRead(this);
        return link_.FieldName;
    }
    void SetDataField(const QString& name);
    TField* Field() const { return link_.Field(); }
    void UpdateRecord();

protected:
    void DoExit() override;

private:
    void DataChange();
    int ItemOfValue(const QString& value, int columnSize) const;
    TFieldDataLink link_;
    bool updating_ = false;
};

// A list of the records of ListSource showing ListField; choosing one writes its KeyField
// value into DataField of DataSource.
class TDBLookupComboBox : public TControlOf<QComboBox> {
public:
    explicit TDBLookupComboBox(QWidget* parent);
    ~TDBLookupComboBox() override;
    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source);
    QString DataField() const
    {
        vcl::NoteRead(this);
        return link_.FieldName;
    }
    void SetDataField(const QString& name);
    TDataSource* ListSource() const;
    void SetListSource(TDataSource* source);
    QString KeyField() const { return keyField_; }
    void SetKeyField(const QString& name);
    QString ListField() const { return listField_; }
    void SetListField(const QString& name);
    QVariant KeyValue() const { return keyValue_; }
    void SetKeyValue(const QVariant& key);
    QString Text() const
    {
        vcl::NoteRead(this);
        return currentText();
    }
    TNotifyEvent OnChange;
    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void DataChange();
    void ShowKey();
    // The whole list: typing a name finds it beyond the rows fetched so far.
    void FetchWholeList();
    TFieldDataLink link_;
    TDataSetModel* list_;
    QString keyField_;
    QString listField_;
    QVariant keyValue_;
    bool updating_ = false;
};

class TDBImage : public TImage {
public:
    explicit TDBImage(QWidget* parent);
    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source);
    QString DataField() const
    {
        vcl::NoteRead(this);
        return link_.FieldName;
    }
    void SetDataField(const QString& name);
    // Puts a picture file into the field.
    void LoadFromFile(const QString& path);

private:
    void DataChange();
    TFieldDataLink link_;
};
