#pragma once
// "Analise de NCMs": what a read workbook gave, in three read-only lists, and "Atualizar NCMs",
// which applies the ready lines as product NCMs or as the company's PIS/COFINS settings.

#include "fiscal/books/tax/cadTributacaoRules.h"
#include "platform/vcl/Forms.h"

class TButton;
class TLabel;
class TMemo;
class TProgressBar;

class TcadAnaliseNCMF : public TForm {
public:
    // db: the database to update; the main data module's when null.
    explicit TcadAnaliseNCMF(QWidget* owner = nullptr, TDatabase* db = nullptr);
    ~TcadAnaliseNCMF() override;

    // Set by the settings reader: the ready lines are PIS/COFINS settings, not product NCMs.
    bool PisCofinsMode = false;
    // The lines of the three lists, as read; the memos show them.
    void SetAnalysis(const cadTributacaoRules::TAnalysis& analysis);
    const cadTributacaoRules::TAnalysis& Analysis() const { return analysis_; }

    TMemo* FlatMemo1;     // "Não Alterados"
    TMemo* FlatMemo2;     // "Inválidos"
    TMemo* FlatMemo3;     // "Prontos p/ Atualizar"
    TButton* FlatButton1; // "Atualizar NCMs"
    TProgressBar* suiProgressBar1;

    void FlatButton1Click();

private:
    TDatabase* db_;
    cadTributacaoRules::TAnalysis analysis_;
};
