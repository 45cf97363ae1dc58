#include "core/controls/QRPrev.h"

#include "core/controls/ControlsLink.h"
#include "core/controls/QRPrevCtrl.h"
#include "platform/print/Printers.h"
#include "platform/report/QRPrinter.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <QScrollBar>

#include <algorithm>

namespace {

const QString kCaption = QStringLiteral("Vizualizar impressão");
const QString kSendCaption = QStringLiteral("&Enviar");
const QString kWait = QStringLiteral("Aguarde");
// The engine's texts of the search; the save dialog's title in the user's language.
const QString kPageText = QStringLiteral("Page");
const QString kNoMatch = QStringLiteral("No matching text");
const QString kSaveTitle = QStringLiteral("Salvar relatório");
const QString kMailFolder = QStringLiteral("c:\\rivurudi\\mirav\\email");
constexpr int kZoomMax = 500;
constexpr int kWheelLines = 4;
constexpr int kPageKeyLines = 23;

QAbstractScrollArea* ScrollAreaOf(QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) return area;
    return nullptr;
}

void ShowError(const QString& text) { MessageDlg(text, mtError, {mbOK}); }

} // namespace

void InstallStandardPreview()
{
    SetPreviewHook([](TQRPrinter& printer) {
        TQRStandardPreview preview(nullptr, printer);
        preview.ShowModal();
    });
}

void InstallStandardPrintSetup()
{
    SetPrintSetupHook([](TQRPrinter& printer) {
        TQRPrinterSetupF setup(nullptr, printer);
        return setup.ShowModal() == mrOk;
    });
}

TQRStandardPreview::TQRStandardPreview(QWidget* owner, TQRPrinter& printer) : TForm(owner), printer_(printer)
{
    setObjectName(QStringLiteral("QRStandardPreview"));
    SetCaption(printer.Title().isEmpty() ? kCaption : printer.Title());
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    resize(1024, 700);

    ToolBar = new TPanel(this);
    ToolBar->SetName(QStringLiteral("ToolBar"));
    ToolBar->SetCaption(QString());
    ToolBar->SetHeight(64);
    ToolBar->SetAlign(alTop);

    auto button = [this](const QString& name, const QString& caption) {
        auto* b = new TSpeedButton(ToolBar);
        b->SetName(name);
        b->SetCaption(caption);
        return b;
    };
    ZoomToFit = button(QStringLiteral("ZoomToFit"), QStringLiteral(" Página &Inteira"));
    ZoomToWidth = button(QStringLiteral("ZoomToWidth"), QStringLiteral(" &Largura da Página"));
    ZoomBox = new TGroupBox(ToolBar);
    ZoomBox->SetName(QStringLiteral("ZoomBox"));
    ZoomBox->SetCaption(QStringLiteral("Zoom (Ctrl+Scroll)"));
    ZoomSlider = new TTrackBar(ZoomBox);
    ZoomSlider->SetName(QStringLiteral("ZoomSlider"));
    ZoomSlider->SetMin(0);
    ZoomSlider->SetMax(kZoomMax);
    ZoomSlider->SetFrequency(50);
    ZoomSlider->SetPosition(100);
    ZoomMinLabel = new TLabel(ZoomBox);
    ZoomMinLabel->SetCaption(QStringLiteral("1%"));
    ZoomMaxLabel = new TLabel(ZoomBox);
    ZoomMaxLabel->SetCaption(QStringLiteral("500%"));
    ZoomLabel = new TLabel(ZoomBox);
    ZoomLabel->SetName(QStringLiteral("ZoomLabel"));
    ZoomLabel->SetCaption(QStringLiteral("100%"));
    FirstPage = button(QStringLiteral("FirstPage"), QStringLiteral(" P&rim. Pág."));
    PrevPage = button(QStringLiteral("PrevPage"), QStringLiteral(" Pág. &Ant."));
    NextPage = button(QStringLiteral("NextPage"), QStringLiteral("  Pró&x. Pág."));
    LastPage = button(QStringLiteral("LastPage"), QStringLiteral("  &Últ. Pág."));
    GotoPage = button(QStringLiteral("GotoPage"), QStringLiteral(" Ir p/ Pá&g."));
    PrinterSetup = button(QStringLiteral("PrinterSetup"), QStringLiteral(" E&scolher Imp."));
    Print = button(QStringLiteral("Print"), QStringLiteral("  Im&primir"));
    SaveReport = button(QStringLiteral("SaveReport"), QStringLiteral("  PD&F"));
    SendMail = button(QStringLiteral("SendMail"), kSendCaption);
    FindText = button(QStringLiteral("FindText"), QStringLiteral("L&ocalizar"));
    LoadReport = button(QStringLiteral("LoadReport"), QStringLiteral("  &Abrir"));
    LoadReport->SetVisible(false);
    ExitButton = button(QStringLiteral("ExitButton"), kWait);
    ExitButton->SetVisible(false);
    PrinterSetup->SetEnabled(false);
    // The e-mail goes through the data module's mail component; without one the command waits.
    SendMail->SetEnabled(bool(ControlsLink().SendReportMail));

    StatusBar = new TStatusBar(this);
    StatusBar->SetName(QStringLiteral("StatusBar"));
    StatusBar->SetHeight(24);
    StatusBar->SetAlign(alBottom);
    StatusBar->SetPanelText(0, QString());
    StatusBar->AddPanel(200);

    SearchPanel = new TPanel(this);
    SearchPanel->SetName(QStringLiteral("SearchPanel"));
    SearchPanel->SetCaption(QString());
    SearchPanel->SetWidth(190);
    SearchPanel->SetAlign(alLeft);
    SearchGroup = new TGroupBox(SearchPanel);
    SearchGroup->SetName(QStringLiteral("SearchGroup"));
    SearchGroup->SetCaption(QStringLiteral("Texto Procurado"));
    SearchGroup->SetHeight(52);
    SearchGroup->SetAlign(alTop);
    SearchedText = new TLabel(SearchGroup);
    SearchedText->SetName(QStringLiteral("SearchedText"));
    SearchedText->SetBounds(10, 24, 170, 20);
    SearchResults = new TListBox(SearchPanel);
    SearchResults->SetName(QStringLiteral("SearchResults"));
    SearchResults->SetAlign(alClient);
    SearchSplitter = new TSplitter(this);
    SearchSplitter->SetName(QStringLiteral("SearchSplitter"));
    SearchSplitter->SetWidth(4);
    SearchSplitter->SetAlign(alLeft);
    SearchPanel->SetVisible(false);
    SearchSplitter->SetVisible(false);

    MailText = new TMemo(this);
    MailText->SetName(QStringLiteral("MailText"));
    MailText->SetVisible(false);

    QRPreview = new TQRPreview(this);
    QRPreview->SetName(QStringLiteral("QRPreview"));
    QRPreview->SetAlign(alClient);

    ProgressBar = new TProgressBar(this);
    ProgressBar->SetName(QStringLiteral("ProgressBar"));
    ProgressBar->SetBounds(2, 2, 100, 10);
    ProgressBar->SetVisible(false);

    PrintTimer = new TTimer(this);
    PrintTimer->SetName(QStringLiteral("PrintTimer"));
    PrintTimer->SetInterval(1000);
    PrintTimer->SetEnabled(false);

    Wire();
    SetWindowState(printer.Report() && !printer.Report()->PreviewMaximized ? wsNormal : wsMaximized);

    printer_.OnProgress = [this](int percent) { Progress(percent); };
    printer_.OnPageAvailable = [this](int pages) { PageAvailable(pages); };
    printer_.OnGenerated = [this] { Generated(); };
    QRPreview->SetPages(&printer_.Pages());
    if (printer_.Generated()) {
        Generated();
    } else {
        ProgressBar->SetVisible(true);
        const bool ok = printer_.Generate();
        ProgressBar->SetVisible(false);
        if (!ok) ShowError(printer_.ErrorText());
    }
    QRPreview->PagesChanged();
    ZoomToWidthClick(ZoomToWidth);
    DoCreate();
}

TQRStandardPreview::~TQRStandardPreview()
{
    Application->RemoveMessageHook(wheelHook_);
    printer_.OnProgress = nullptr;
    printer_.OnPageAvailable = nullptr;
    printer_.OnGenerated = nullptr;
}

void TQRStandardPreview::Wire()
{
    OnShow = [this](TObject* s) { FormShow(s); };
    OnCloseQuery = [this](TObject* s, bool& c) { FormCloseQuery(s, c); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    ZoomToFit->OnClick = [this](TObject* s) { ZoomToFitClick(s); };
    ZoomToWidth->OnClick = [this](TObject* s) { ZoomToWidthClick(s); };
    ZoomSlider->OnChange = [this](TObject* s) { ZoomSliderChange(s); };
    FirstPage->OnClick = [this](TObject* s) { FirstPageClick(s); };
    PrevPage->OnClick = [this](TObject* s) { PrevPageClick(s); };
    NextPage->OnClick = [this](TObject* s) { NextPageClick(s); };
    LastPage->OnClick = [this](TObject* s) { LastPageClick(s); };
    GotoPage->OnClick = [this](TObject* s) { GotoPageClick(s); };
    PrinterSetup->OnClick = [this](TObject* s) { PrinterSetupClick(s); };
    Print->OnClick = [this](TObject* s) { PrintClick(s); };
    PrintTimer->OnTimer = [this](TObject* s) { PrintTimerTimer(s); };
    SaveReport->OnClick = [this](TObject* s) { SaveReportClick(s); };
    SendMail->OnClick = [this](TObject* s) { SendMailClick(s); };
    FindText->OnClick = [this](TObject* s) { FindTextClick(s); };
    ExitButton->OnClick = [this](TObject*) { Close(); };
    ToolBar->OnResize = [this](TObject*) { LayOutToolBar(); };
    LayOutToolBar();
    SearchResults->OnClick = [this](TObject* s) { SearchResultsClick(s); };
    QRPreview->OnEnter = [this](TObject* s) { QRPreviewEnter(s); };
    QRPreview->OnZoomChange = [this](TObject*) { ZoomSlider->SetPosition(QRPreview->Zoom()); };
    QRPreview->OnExit = [this](TObject* s) { QRPreviewExit(s); };
    // The wheel is seen for the whole program while the window exists.
    wheelHook_ = Application->AddMessageHook([this](TAppMessage& m) { return WheelMessage(m); });
}

// Toolbar buttons side by side in their order, each as wide as its caption; a row that is full
// goes on below.
void TQRStandardPreview::LayOutToolBar()
{
    constexpr int rowHeight = 56;
    const int available = std::max(ToolBar->Width(), 300) - 4;
    int x = 4;
    int y = 6;
    auto place = [&](TControl* c, int width) {
        if (x > 4 && x + width > available) {
            x = 4;
            y += rowHeight;
        }
        c->SetBounds(x, y, width, rowHeight - 4);
        x += width + 2;
    };
    for (TSpeedButton* b : {ZoomToFit, ZoomToWidth}) place(b, b->sizeHint().width() + 8);
    place(ZoomBox, 190);
    ZoomSlider->SetBounds(8, 18, 174, 20);
    ZoomMinLabel->SetBounds(8, 36, 30, 14);
    ZoomLabel->SetBounds(80, 36, 40, 14);
    ZoomMaxLabel->SetBounds(150, 36, 36, 14);
    for (TSpeedButton* b : {FirstPage, PrevPage, NextPage, LastPage, GotoPage, PrinterSetup, Print, SaveReport,
                            SendMail, FindText, LoadReport, ExitButton})
        if (b->Visible()) place(b, b->sizeHint().width() + 8);
    const int height = y + rowHeight + 4;
    if (ToolBar->Height() != height) {
        ToolBar->SetHeight(height);
        ToolBar->SetAlign(alTop); // the window's other parts move with it
    }
}

QString TQRStandardPreview::PagePosition() const
{
    const int count = printer_.PageCount();
    return QStringLiteral("Página %1 de %2").arg(count > 0 ? QRPreview->PageNumber() : 0).arg(count);
}

void TQRStandardPreview::UpdatePagePosition() { StatusBar->SetPanelText(1, PagePosition()); }

void TQRStandardPreview::Progress(int percent)
{
    ProgressBar->SetPosition(percent);
    if (percent < lastProgress_ + 5) return;
    lastProgress_ = percent;
    StatusBar->SetPanelText(0, QString::number(percent) + QLatin1Char('%'));
}

void TQRStandardPreview::PageAvailable(int) { UpdatePagePosition(); }

void TQRStandardPreview::Generated()
{
    PrinterSetup->SetEnabled(true);
    ExitButton->SetCaption(QStringLiteral("&Sair"));
    QRPreview->PagesChanged();
    UpdatePagePosition();
}

void TQRStandardPreview::FormShow(TObject*)
{
    ZoomToWidthClick(ZoomToWidth);
    const bool wholePage = printer_.Report() && printer_.Report()->PreviewWholePage;
    if (wholePage || (ControlsLink().PreviewWholePage && ControlsLink().PreviewWholePage())) ZoomToFit->Click();
    printer_.LastPage = 0;
    UpdatePagePosition();
    QRPreview->SetFocus();
}

void TQRStandardPreview::FormCloseQuery(TObject*, bool& CanClose) { CanClose = !Printer().Printing(); }

void TQRStandardPreview::FormClose(TObject*, TCloseAction&)
{
    // A later report must not offer the address and subject an earlier screen set.
    if (ControlsLink().ClearReportEmail) ControlsLink().ClearReportEmail();
    KeepEnterKey(false);
}

void TQRStandardPreview::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_PRIOR || Key == VK_NEXT) {
        QRPreview->SetFocus();
        QRPreview->ScrollLines(Key == VK_NEXT ? kPageKeyLines : -kPageKeyLines);
        Key = 0;
    } else if (Key == VK_ESCAPE) {
        Key = 0;
        Close();
    }
}

bool TQRStandardPreview::WheelMessage(TAppMessage& msg)
{
    if (msg.Kind != TAppMessage::MouseWheel || msg.WheelDelta == 0) return false;
    const int notches = std::max(1, std::abs(msg.WheelDelta) / 120);
    const bool away = msg.WheelDelta > 0;
    if (msg.Shift.Contains(ssCtrl)) {
        int zoom = ZoomSlider->Position();
        for (int i = 0; i < notches; ++i) {
            if (!away) zoom -= 10;
            else if (zoom < kZoomMax) zoom += 10;
        }
        ZoomSlider->SetPosition(std::clamp(zoom, ZoomSlider->Min(), ZoomSlider->Max()));
        return true;
    }
    QAbstractScrollArea* area = ScrollAreaOf(msg.Target);
    if (!area) return false;
    const auto action = away ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd;
    for (int i = 0; i < kWheelLines * notches; ++i) area->verticalScrollBar()->triggerAction(action);
    return true;
}

void TQRStandardPreview::ZoomToFitClick(TObject*)
{
    QRPreview->ZoomToFit();
    ZoomSlider->SetPosition(QRPreview->Zoom());
    UpdatePagePosition();
}

void TQRStandardPreview::ZoomToWidthClick(TObject*)
{
    QRPreview->ZoomToWidth();
    ZoomSlider->SetPosition(QRPreview->Zoom());
    UpdatePagePosition();
}

void TQRStandardPreview::ZoomSliderChange(TObject*)
{
    // The slider following a fitting zoom leaves it fitting.
    if (ZoomSlider->Position() != QRPreview->Zoom()) QRPreview->SetZoom(ZoomSlider->Position());
    ZoomLabel->SetCaption(QString::number(ZoomSlider->Position()) + QLatin1Char('%'));
}

void TQRStandardPreview::FirstPageClick(TObject*)
{
    QRPreview->SetPageNumber(1);
    UpdatePagePosition();
}

void TQRStandardPreview::PrevPageClick(TObject*)
{
    QRPreview->SetPageNumber(QRPreview->PageNumber() - 1);
    UpdatePagePosition();
}

void TQRStandardPreview::NextPageClick(TObject*)
{
    QRPreview->SetPageNumber(QRPreview->PageNumber() + 1);
    UpdatePagePosition();
}

void TQRStandardPreview::LastPageClick(TObject*)
{
    QRPreview->SetPageNumber(printer_.PageCount());
    UpdatePagePosition();
}

void TQRStandardPreview::GotoPageClick(TObject*)
{
    const int count = printer_.PageCount();
    const QString answer = InputBox(QStringLiteral("Mudar de Página"),
                                    QStringLiteral("Selecione uma página de 1 a %1:").arg(count), QStringLiteral("1"));
    int page = rtl::StrToIntDef(answer.trimmed(), 0);
    if (page <= 0 || page > count) page = 1;
    QRPreview->SetPageNumber(page);
    UpdatePagePosition();
}

void TQRStandardPreview::PrinterSetupClick(TObject*)
{
    TQRPrinterSetupF setup(this, printer_);
    setup.ShowModal();
}

void TQRStandardPreview::PrintClick(TObject*)
{
    if (printer_.LastPage <= 0) printer_.LastPage = printer_.PageCount();
    Print->SetEnabled(false);
    PrintTimer->SetEnabled(true);
    if (printer_.Report() && printer_.Generating()) return;
    const bool ok = printer_.Print();
    QRPreview->PagesChanged();
    UpdatePagePosition();
    if (!ok) ShowError(printer_.ErrorText());
}

void TQRStandardPreview::PrintTimerTimer(TObject*)
{
    PrintTimer->SetEnabled(false);
    Print->SetEnabled(true);
}

void TQRStandardPreview::SaveReportClick(TObject*)
{
    TSaveDialog dialog;
    dialog.Title = kSaveTitle;
    QStringList types{QStringLiteral("Relatório (*.%1)|*.%1").arg(QRReportFileExtension)};
    for (const TQRExportFilter& f : ExportFilters())
        types << QStringLiteral("%1 (*.%2)|*.%2").arg(f.Description, f.Extension);
    dialog.Filter = types.join(QLatin1Char('|'));
    dialog.FilterIndex = std::min(3, int(types.size()));
    dialog.DefaultExt = QRReportFileExtension;
    if (!dialog.Execute()) return;
    if (!printer_.Save(dialog.FileName)) ShowError(printer_.ErrorText());
}

void TQRStandardPreview::FindTextClick(TObject*)
{
    if (printer_.Generating()) return;
    TQRFindTextF find(this);
    if (find.ShowModal() != mrOk || find.SearchText().isEmpty()) return;
    const QList<int> pages = printer_.Pages().FindText(find.SearchText(), find.MatchCase());
    SearchResults->Clear();
    for (int page : pages) SearchResults->Items().Add(kPageText + QLatin1Char(' ') + QString::number(page));
    if (pages.isEmpty()) SearchResults->Items().Add(kNoMatch);
    SearchResults->SetEnabled(!pages.isEmpty());
    SearchedText->SetCaption(find.SearchText());
    SearchPanel->SetVisible(true);
    SearchSplitter->SetVisible(true);
}

void TQRStandardPreview::SearchResultsClick(TObject*)
{
    const int row = SearchResults->ItemIndex();
    if (row < 0) return;
    const QString entry = SearchResults->Items()[row];
    int page = 0;
    if (entry.startsWith(kPageText + QLatin1Char(' '))) page = rtl::StrToIntDef(entry.mid(kPageText.size() + 1), 0);
    QRPreview->SetPageNumber(page > 0 ? page : 1);
    UpdatePagePosition();
}

void TQRStandardPreview::QRPreviewEnter(TObject*) { KeepEnterKey(true); }
void TQRStandardPreview::QRPreviewExit(TObject*) { KeepEnterKey(false); }

void TQRStandardPreview::SendMailClick(TObject*)
{
    const TControlsLink& link = ControlsLink();
    if (!link.SendReportMail) return;
    QString to = link.ReportEmailTo ? link.ReportEmailTo() : QString();
    if (!InputQuery(QStringLiteral("Enviar Relatório"), QStringLiteral("email"), to)) return;
    QString subject = link.ReportEmailSubject ? link.ReportEmailSubject() : QString();
    if (!InputQuery(QStringLiteral("Assunto"), QStringLiteral("Assunto"), subject)) return;

    const QString folder = win::MapFolder(kMailFolder);
    if (folder.isEmpty()) {
        ShowError(QStringLiteral("Não foi possível criar a pasta %1.").arg(kMailFolder));
        return;
    }
    SendMail->SetEnabled(false);
    SendMail->SetCaption(kWait);
    const QString path =
        folder + rtl::FormatDateTime(QStringLiteral("ddmmyyyy-hhnnss"), rtl::Now()) + QStringLiteral(".pdf");
    const TQRExportFilter* pdf = FindExportFilter(QStringLiteral("PDF"));
    QString error;
    if (!pdf || !pdf->Write(printer_.Pages(), path, &error)) {
        MailDone(false, error);
        return;
    }
    const QString body = link.MailMessageText ? link.MailMessageText() : QString();
    MailText->SetText(body);
    const TReportMail mail{to.trimmed(), subject, body, path};
    QPointer<TQRStandardPreview> self(this);
    // The window stays usable while the mail component sends; the answer comes later.
    link.SendReportMail(mail, [self](bool ok, const QString& sendError) {
        if (self) {
            self->MailDone(ok, sendError);
            return;
        }
        if (ok) ShowMessage(QStringLiteral("Enviado com sucesso!"));
        else ShowError(sendError);
    });
}

void TQRStandardPreview::MailDone(bool ok, const QString& error)
{
    SendMail->SetEnabled(true);
    SendMail->SetCaption(kSendCaption);
    if (ok) ShowMessage(QStringLiteral("Enviado com sucesso!"));
    else ShowError(error);
}
