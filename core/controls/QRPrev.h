#pragma once
// The preview of every printed report: the prepared pages at a zoom, page navigation, printer
// choice and printing, saving to a file, text search, and the report sent by e-mail as a PDF.

#include "platform/vcl/Forms.h"

#include <QString>

class TQRPreview;
class TQRPrinter;

class TQRStandardPreview : public TForm {
public:
    // The window prepares the printer object's pages (unless they are ready) as it is created.
    TQRStandardPreview(QWidget* owner, TQRPrinter& printer);
    ~TQRStandardPreview() override;

    TPanel* ToolBar;
    TSpeedButton* ZoomToFit;    // " Página &Inteira"
    TSpeedButton* ZoomToWidth;  // " &Largura da Página"
    TGroupBox* ZoomBox;         // "Zoom (Ctrl+Scroll)"
    TTrackBar* ZoomSlider;      // 0 to 500
    TLabel* ZoomMinLabel;       // "1%"
    TLabel* ZoomMaxLabel;       // "500%"
    TLabel* ZoomLabel;          // the zoom with "%"
    TSpeedButton* FirstPage;    // " P&rim. Pág."
    TSpeedButton* PrevPage;     // " Pág. &Ant."
    TSpeedButton* NextPage;     // "  Pró&x. Pág."
    TSpeedButton* LastPage;     // "  &Últ. Pág."
    TSpeedButton* GotoPage;     // " Ir p/ Pá&g."
    TSpeedButton* PrinterSetup; // " E&scolher Imp."
    TSpeedButton* Print;        // "  Im&primir"
    TSpeedButton* SaveReport;   // "  PD&F"
    TSpeedButton* SendMail;     // "&Enviar"
    TSpeedButton* FindText;     // "L&ocalizar"
    TSpeedButton* LoadReport;   // "  &Abrir", hidden
    TSpeedButton* ExitButton;   // "Aguarde", hidden; "&Sair" once generated
    TStatusBar* StatusBar;      // progress, page position
    TPanel* SearchPanel;        // hidden until a search
    TSplitter* SearchSplitter;
    TGroupBox* SearchGroup; // "Texto Procurado"
    TLabel* SearchedText;
    TListBox* SearchResults;
    TMemo* MailText; // hidden: the e-mail text
    TQRPreview* QRPreview;
    TProgressBar* ProgressBar;
    TTimer* PrintTimer; // enables "  Im&primir" again after one second

    TQRPrinter& QRPrinter() const { return printer_; }
    // "Página X de Y"
    QString PagePosition() const;

    void FormShow(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void ZoomToFitClick(TObject* Sender);
    void ZoomToWidthClick(TObject* Sender);
    void ZoomSliderChange(TObject* Sender);
    void FirstPageClick(TObject* Sender);
    void PrevPageClick(TObject* Sender);
    void NextPageClick(TObject* Sender);
    void LastPageClick(TObject* Sender);
    void GotoPageClick(TObject* Sender);
    void PrinterSetupClick(TObject* Sender);
    void PrintClick(TObject* Sender);
    void PrintTimerTimer(TObject* Sender);
    void SaveReportClick(TObject* Sender);
    void SendMailClick(TObject* Sender);
    void FindTextClick(TObject* Sender);
    void SearchResultsClick(TObject* Sender);
    void QRPreviewEnter(TObject* Sender);
    void QRPreviewExit(TObject* Sender);

    // The printer object's reports.
    void Progress(int percent);
    void PageAvailable(int pageCount);
    void Generated();
    void UpdatePagePosition();

private:
    void Wire();
    void LayOutToolBar();
    bool WheelMessage(TAppMessage& msg);
    void MailDone(bool ok, const QString& error);

    TQRPrinter& printer_;
    int lastProgress_ = 0;
    int wheelHook_ = 0;
};

// Makes TQRStandardPreview the preview of every report (the engine's preview hook).
void InstallStandardPreview();
// Makes TQRPrinterSetupF, shown modally, the print setup of the reports that print with their
// print dialog (the engine's print setup hook).
void InstallStandardPrintSetup();
