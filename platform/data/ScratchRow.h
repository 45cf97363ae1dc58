#pragma once
// One record held in memory with the data fields of another dataset's definition: a form edits it
// apart from the rows it came from, with states and events of its own, and its caller takes what
// it holds once posted. Nothing is ever written to a database.

#include "platform/data/DB.h"

class TScratchRow : public TDataSet {
public:
    using TValues = QList<QPair<QString, QVariant>>;

    // The fields of `model` (open; closed, it raises). Data fields: names, types, sizes, scales,
    // base columns, key, read-only marks and how they show (formats, label, mask, width,
    // visibility, required, alignment). Calculated and lookup fields are added as fields of the
    // row of their kind that it lacks (they stay with it); the row's own OnCalcFields works the
    // calculated ones out. Closes the row.
    void DefineFrom(const TDataSet& model);
    // A new record, the one record: opens without a row and appends one (BeforeInsert, OnNewRecord,
    // AfterInsert), leaving it in insert state.
    void StartNew();
    // The one record holding `values` as read (by field name, data fields; the rest null), put in
    // edit (BeforeEdit, AfterEdit). An unknown name raises and leaves the row closed.
    void StartEdit(const TValues& values);
    // The record's data fields by name, in field order, as they stand (the edit under way
    // included); empty when there is no record.
    TValues Values() const;

protected:
    void DoOpen(std::vector<ColumnInfo>& columns, data::RowStore& rows) override;
    bool DoCanModify() const override { return true; }
    void DoApplyRecord(TUpdateStatus, const std::vector<QVariant>&, std::vector<QVariant>&) override {}

private:
    // How a field shows, as the model's field showed it.
    struct TLook {
        QString DisplayFormat, EditFormat, DisplayLabel, EditMask;
        int DisplayWidth = 0;
        bool Visible = true, Required = false;
        int Alignment = 0;
    };
    static TLook LookOf(const TField& f);
    static void Show(TField& f, const TLook& look);
    // Opens the row and gives its data fields their looks.
    void OpenDefined();

    std::vector<ColumnInfo> definition_;
    std::vector<TLook> looks_; // by column
    // The row the next open stores (StartEdit); none for a new record.
    std::vector<QVariant> seed_;
    bool seeded_ = false;
};
