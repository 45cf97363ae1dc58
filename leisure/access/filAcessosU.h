#pragma once
// "Acesso Catraca": the filter of the access report (period, customer group, member, totals by
// group); "&Visualizar" previews the report.

#include "leisure/access/relAcessosU.h"
#include "platform/vcl/Forms.h"

#include <QList>

#include <functional>

class TCheckBox;
class TComboBox;
class TFlatEdit;
class TMaskEdit;

class TfilAcessosF : public TForm {
public:
    explicit TfilAcessosF(QWidget* owner, TDatabase* db = nullptr);

    std::function<rtl::TDateTime()> Clock; // the system's when empty

    TMaskEdit* suiMaskEdit5;  // first date
    TMaskEdit* suiMaskEdit6;  // last date
    TCheckBox* suiCheckBox1;  // "&Qualqer período"
    TComboBox* suiComboBox10; // "Grupo de Cliente"
    QList<int> GroupCodes;    // parallel to the list; -1 for "TODOS"
    TFlatEdit* FlatEdit9;     // "Associado"
    int Member = -1;
    TCheckBox* suiCheckBox2; // "Relatório Totalizado por Grupo"
    TButton* FlatButton2;    // "&Visualizar"

    void FormShow(TObject* Sender);
    void FlatButton2Click(TObject* Sender);
    void suiMaskEdit5Change(TObject* Sender);
    void FlatEdit9Change(TObject* Sender);
    void FlatEdit9Click(TObject* Sender);
    void FlatEdit9KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiComboBox10KeyDown(TObject* Sender, Word& Key, TShiftState Shift);

    // The filter the controls say, or the message of the first date fault (and the faulty field
    // focused).
    bool ReadFilter(TAccessReportFilter& f);

private:
    rtl::TDateTime Now() const;
    TDatabase* db_;
};

namespace filAcessosScreens {
// "TfilAcessosF": the filter shown modally.
void RegisterScreens();
} // namespace filAcessosScreens
