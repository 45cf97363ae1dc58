/*
 * Asks before a form closes on an unfinished entry, by comparing the table's current field values
 * with a snapshot. TakeBaseline stores the values, dataset state and key; the close handler calls
 * AllowClose, which relies on Pending to decide whether a question is due. Without a snapshot
 * nothing counts as pending.
 */
#include "platform/vcl/EntryGuard.h"

#include "platform/data/DB.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"

TEntryGuard::TEntryGuard(TForm& form, TDataSet& table, TDataSource* source, QString keyField,
                         std::function<void()> save, QString question)
    : QObject(&form), table_(table), source_(source), keyField_(std::move(keyField)), save_(std::move(save)),
      question_(std::move(question))
{
    setObjectName(QStringLiteral("EntryGuard"));
    auto previous = form.OnCloseQuery;
    form.OnCloseQuery = [this, previous](TObject* sender, bool& canClose) {
        // The handler installed earlier runs first, and its refusal stands without a question
        // being asked.
        if (previous) previous(sender, canClose);
        if (!canClose) return;
        // A save that fails with an error keeps the screen.
        canClose = false;
        canClose = AllowClose();
    };
}

TEntryGuard* TEntryGuard::Of(const QObject* form)
{
    return form ? form->findChild<TEntryGuard*>(QStringLiteral("EntryGuard"), Qt::FindDirectChildrenOnly) : nullptr;
}

QVariantList TEntryGuard::Values() const
{
    QVariantList values;
    if (!table_.Active()) return values;
    for (int i = 0; i < table_.FieldCount(); ++i) values << table_.Fields(i)->Value();
    return values;
}

void TEntryGuard::TakeBaseline()
{
    baseline_ = Values();
    baselineState_ = table_.Active() ? int(table_.State()) : 0;
    TField* key = table_.Active() ? table_.FindField(keyField_) : nullptr;
    baselineKey_ = key ? key->Value() : QVariant();
}

bool TEntryGuard::Pending()
{
    // The baseline is empty when none was taken or the table was closed at that moment.
    if (baseline_.isEmpty() || !table_.Active() || (table_.State() != dsInsert && table_.State() != dsEdit))
        return false;
    if (int(table_.State()) != baselineState_) return false;
    if (TField* key = table_.FindField(keyField_); !key || key->Value() != baselineKey_) return false;
    // A field still being typed counts.
    if (source_) source_->NotifyUpdateData();
    return Values() != baseline_;
}

bool TEntryGuard::AllowClose()
{
    if (!Pending()) return true;
    const TModalResult answer = MessageDlg(
        question_, mtConfirmation, mbYesNoCancel, QString(),
        {{mbYes, QStringLiteral("&Sim")}, {mbNo, QStringLiteral("&Não")}, {mbCancel, QStringLiteral("&Cancelar")}},
        mbYes);
    if (answer == mrNo) return true;
    // Cancel or any other answer keeps the form open, as does Yes with no save function.
    if (answer != mrYes || !save_) return false;
    save_();
    // Asking Pending again detects a save that left the changed row in insert or edit state.
    return !Pending();
}
