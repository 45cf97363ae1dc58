#pragma once
// "Filtro": how the cash book print totals and lays out the console's listing. "&Confirmar"
// builds the print from the console as it stands and shows it in the preview.

#include "finance/relCaixaU.h"
#include "platform/vcl/Forms.h"

#include <functional>

class TFiltraCaixaF : public TForm {
public:
    TFiltraCaixaF(QWidget* owner, const TCaixaConsoleContext& console, TDatabase* db = nullptr);
    ~TFiltraCaixaF() override;

    TRadioGroup* suiRadioGroup1; // " Totalizar por"
    TCheckBox* suiCheckBox4;     // "&Mostrar Tipo de Mov."
    TCheckBox* suiCheckBox2;     // "&Somar Banco/Aprazo"
    TCheckBox* suiCheckBox1;     // "&Agrupar"
    TButton* suiButton7;         // "&Confirmar"
    // Hidden: the console's period and the group lists (they only tell whether there is a group).
    TMaskEdit *suiMaskEdit5, *suiMaskEdit6;
    TListBox *suiListBox1, *suiListBox2;
    TButton* suiButton4; // "Incluir &Todos"

    // Tests look at the report before it is shown; the default previews it.
    std::function<void(TrelCaixaF& report)> ShowReport;

    void FormShow(TObject* Sender);
    void AtualizaLista();
    void suiButton4Click(TObject* Sender);
    void suiButton7Click(TObject* Sender);
    TRelCaixaOptions Options() const;

private:
    const TCaixaConsoleContext& console_;
    TDatabase* db_;
};
