#pragma once
// Data-entry screens: closing the screen (its close box, Alt+F4, Escape, Close) while the entry
// differs from the row the screen prepared asks first. "Sim" saves and closes only when nothing
// is left pending (a refused save keeps the screen), "Não" closes (the screen's own close drops
// the entry), "Cancelar" keeps the screen.

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>

class TDataSet;
class TDataSource;
class TForm;

class TEntryGuard : public QObject {
public:
    // Chains the form's OnCloseQuery; the guard lives as long as the form.
    TEntryGuard(TForm& form, TDataSet& table, TDataSource* source, QString keyField, std::function<void()> save,
                QString question = QStringLiteral("Deseja salvar as alterações?"));
    // The entry as the screen prepared it (after a new row's defaults, on entering a change). An
    // entry begun without one (another row, another state) is not asked about.
    void TakeBaseline();
    // Editing and, with what the controls still hold, different from the baseline.
    bool Pending();
    static TEntryGuard* Of(const QObject* form);

private:
    bool AllowClose();
    QVariantList Values() const;

    TDataSet& table_;
    TDataSource* source_;
    QString keyField_;
    int baselineState_ = 0;
    QVariant baselineKey_;
    std::function<void()> save_;
    QString question_;
    QVariantList baseline_;
};
