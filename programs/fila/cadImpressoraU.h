#pragma once
// "Impressora não encontrada!": the small chooser the receipt shows when the station's receipt
// printer is not installed. It counts down five seconds and closes by itself storing nothing;
// taking the list stops the count; confirming stores the chosen name for the station.

#include "platform/vcl/Forms.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace fila {

// The chooser's list: "NENHUMA", the printers in the system's order, then the stored name when it
// is none of them and neither empty nor "NENHUMA" (shown in red); the entry selected.
struct TPrinterChoices {
    QStringList Items;
    int Index = 0;
    bool StoredMissing = false;
};
TPrinterChoices PrinterChoices(const QStringList& printers, const QString& stored);

class TcadImpressoraF : public TForm {
public:
    TcadImpressoraF(QWidget* owner, const QString& stored, const QStringList& printers);
    ~TcadImpressoraF() override;

    TLabel* Label1;
    TLabel* Label2;
    TComboBox* ComboBox1;
    TButton* Button1;
    TTimer* Timer1;

    // Stores the chosen name for the station; its failure reaches the receipt routine.
    std::function<void(const QString& printer)> Store;

    void FormShow();
    void Timer1Timer();
    void ComboBox1Enter();
    void Button1Click();
    bool StoredMissing() const { return choices_.StoredMissing; }

private:
    QString stored_;
    QStringList printers_;
    TPrinterChoices choices_;
};

} // namespace fila
