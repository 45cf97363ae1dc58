#pragma once
// "Selecione as Etiquetas": the positions of an A4 label sheet that are to carry a label (25 or
// 65 barcode labels on page "25/65", 40 optical tags on page "40"), the sheet's margins and the
// print. The opener sets LabelCode and ProductId (the current product), shows it modally and
// frees it; nothing is handed back.

#include "catalog/SelecionaEtiquetaRules.h"
#include "platform/vcl/Forms.h"

#include <QString>

#include <vector>

class TSelecionaEtiquetaF : public TForm {
public:
    explicit TSelecionaEtiquetaF(QWidget* owner, TDatabase* db = nullptr);
    ~TSelecionaEtiquetaF() override;

    // ---- The current product --------------------------------------------------------------
    QString LabelCode;
    int ProductId = 0;
    bool SelectAllState = false;
    // NOME_ETIQUETA of the company (the main data module's company row unless set).
    QString CompanyLabelName;

    // ---- Positions ------------------------------------------------------------------------
    struct TPosition {
        std::vector<TShape*> Shapes; // one, or tail and two boxes on page "40"
        TLabel* Code = nullptr;      // code line; its hint is the name
        TLabel* Price = nullptr;     // price line; its hint is the reference
        bool Selected() const;
    };
    std::vector<TPosition> Positions65; // page "25/65", 1 to 65 row by row
    std::vector<TPosition> Positions40; // page "40", (row - 1) * 2 + column (0 left, 1 right)

    // ---- Components -----------------------------------------------------------------------
    TRadioGroup* suiRadioGroup1; // " Qtde ": "25", "65", "40"
    TLabel* Label1;
    TLabel* Label2;
    TEdit* Edit1;            // Esqueda
    TEdit* Edit2;            // Direita
    TEdit* Edit4;            // Sobe
    TEdit* Edit3;            // Desce
    TEdit* Edit5;            // "Parcelado em até:"
    TCheckBox* suiCheckBox1; // "Não mostra valor"
    TButton* suiButton15;    // "Im&primir"
    TLabel* Label3;
    TLabel* Label5;
    TPageControl* suiPageControl1;
    TTabSheet* TabSheet1; // "25/65"
    TTabSheet* TabSheet2; // "40"

    // ---- Handlers -------------------------------------------------------------------------
    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiRadioGroup1Click(TObject* Sender);
    void suiPageControl1TabActive(TObject* Sender);
    void suiButton15Click(TObject* Sender);
    void EditExit(TEdit* edit); // Edit1Exit to Edit4Exit
    void Edit5Exit(TObject* Sender);
    // Mode -1 toggles, 0 only clears, 1 only fills.
    void Seleciona(TLabel* code, TLabel* price, TShape* shape, int mode);
    void SelecionaPosition(const TPosition& p, int mode);
    // The right button: the product search in label mode.
    void BotaoDireito();
    void PositionMouseDown(const TPosition& p, TMouseButton button);
    void PositionMouseUp(const TPosition& p, TMouseButton button);
    void Etiqueta25();
    void Etiqueta65();

    // The screen's positions and controls as the sheets read them.
    SelecionaEtiquetaRules::TSheetInput SheetInput(bool page40) const;

private:
    void BuildPage65();
    void BuildPage40();
    void WirePosition(const TPosition& p);
    void Preview(std::unique_ptr<TQuickRep> rep);
    // The margin column of the active page for an edit.
    QString MarginColumn(TEdit* edit) const;
    // Reads the four shifts; "Margens inválidas!" on the first that is no whole number.
    SelecionaEtiquetaRules::TShifts Shifts();
    TDatabase* db_;
    int loadedProduct_ = -1;
    SelecionaEtiquetaRules::TLabelProduct product_;
    bool costRanges_ = false;
};

extern TSelecionaEtiquetaF* SelecionaEtiquetaF;
