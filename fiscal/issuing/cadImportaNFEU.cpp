/*
 * Drives an embedded browser through the national portal's query by access key and hands the
 * resulting page text to ImportaNFERules, which turns it into an XML file for the import screen.
 * Control passes from one page load to the next: a timer opens the query page, DocumentComplete
 * chooses the next step from the loaded address, and Capture puts the body text in Memo2 and calls
 * Decide. Memo2 is the shared state, since the conversion reads its text and not the browser. A
 * confirmed note goes back through the import screen's own fields and selection button, so that
 * screen must outlive this one.
 */
#include "fiscal/issuing/cadImportaNFEU.h"

#include "core/DadosU.h"
#include "core/principalU.h"
#include "fiscal/issuing/PortalBrowser.h"
#include "fiscal/issuing/cadImportaNFERules.h"
#include "fiscal/issuing/cadImportaXMLU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "sales/ImportaItensU.h"
#include "sales/SaleScreen.h"

#include <QFile>

namespace NR = ImportaNFERules;

// When db is null the data module's connection is used, and db_ stays null if there is no data
// module either. The widgets are created before the handlers that use them, and DoCreate comes
// last so that it runs on a fully wired form.
TcadImportaNFEF::TcadImportaNFEF(QWidget* owner, TDatabase* db, TcadImportaXMLF* import)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr)), import_(import)
{
    SetName(QStringLiteral("cadImportaNFEF"));
    SetCaption(QStringLiteral("Importar CHAVE NFE"));
    SetClientSize(1180, 760);
    SetWindowState(wsMaximized);
    // The form sees keys before the focused control does, which lets the Escape handler work from
    // the edit box or a memo.
    SetKeyPreview(true);
    ConfigFile = PortalBrowser::StationConfigFile(dadosF ? dadosF->WorkingFolder() : QString());

    auto* top = new TPanel(this);
    top->SetName(QStringLiteral("pnlChave"));
    top->SetBounds(0, 0, 1180, 64);
    top->SetAlign(alTop);
    top->SetBevelOuter(bvNone);
    auto* l = new TLabel(top);
    l->SetCaption(QStringLiteral("Chave de acesso da nota fiscal"));
    l->SetBounds(12, 6, 300, 18);
    edtChaveNFe = new TEdit(top);
    edtChaveNFe->SetName(QStringLiteral("edtChaveNFe"));
    edtChaveNFe->SetBounds(12, 26, 430, 26);
    suiButton1 = new TButton(top);
    suiButton1->SetName(QStringLiteral("suiButton1"));
    suiButton1->SetCaption(QStringLiteral("Continuar"));
    suiButton1->SetBounds(452, 24, 110, 30);
    // Stays disabled until Progress or DocumentComplete enables it, so no key is submitted before
    // a page has reported in.
    suiButton1->SetEnabled(false);
    Label3 = new TLabel(top);
    Label3->SetName(QStringLiteral("Label3"));
    Label3->SetCaption(QStringLiteral("Clique aqui para atualizar a página"));
    Label3->SetBounds(576, 30, 260, 18);
    Label3->SetCursor(crHandPoint);
    Label3->Font().SetColor(clBlue);
    lblStatus = new TLabel(top);
    lblStatus->SetName(QStringLiteral("lblStatus"));
    lblStatus->SetBounds(850, 8, 200, 18);
    lblStatus->SetVisible(false);
    ProgressBar1 = new TProgressBar(top);
    ProgressBar1->SetName(QStringLiteral("ProgressBar1"));
    ProgressBar1->SetBounds(850, 30, 310, 18);
    ProgressBar1->SetVisible(false);

    auto* bottom = new TPanel(this);
    bottom->SetName(QStringLiteral("pnlBotoes"));
    bottom->SetBounds(0, 710, 1180, 50);
    bottom->SetAlign(alBottom);
    bottom->SetBevelOuter(bvNone);
    auto button = [bottom](const char* name, const QString& caption, int left) {
        return vcl::Make<TButton>(bottom, QLatin1String(name), caption, {left, 10, 130, 30});
    };
    Button1 = button("Button1", QStringLiteral("Salvar XML"), 12);
    btnPegarHTML = button("btnPegarHTML", QStringLiteral("Pegar HTML"), 152);
    btnNovaConsulta = button("btnNovaConsulta", QStringLiteral("Nova Consulta"), 292);
    btnGerarXML = button("btnGerarXML", QStringLiteral("Gerar XML"), 432);
    // There is no text to convert yet; Capture enables it once Memo2 is filled.
    btnGerarXML->SetEnabled(false);

    PageControl1 = new TPageControl(this);
    PageControl1->SetName(QStringLiteral("PageControl1"));
    PageControl1->SetBounds(780, 64, 400, 646);
    PageControl1->SetAlign(alRight);
    tabHtml = new TTabSheet(PageControl1);
    tabHtml->SetCaption(QStringLiteral("Dados HTML"));
    Memo2 = new TMemo(tabHtml);
    Memo2->SetName(QStringLiteral("Memo2"));
    Memo2->SetAlign(alClient);
    Memo2->SetWordWrap(false);
    tabXml = new TTabSheet(PageControl1);
    tabXml->SetCaption(QStringLiteral("Dados XML"));
    WBXML = new TMemo(tabXml);
    WBXML->SetName(QStringLiteral("WBXML"));
    WBXML->SetAlign(alClient);
    WBXML->SetReadOnly(true);
    WBXML->SetWordWrap(false);
    PageControl1->SetActivePage(tabHtml);

    WebBrowser1 = new TWebBrowser(this);
    WebBrowser1->SetName(QStringLiteral("WebBrowser1"));
    WebBrowser1->SetBounds(0, 64, 780, 646);
    WebBrowser1->SetAlign(alClient);

    Timer1 = new TTimer(this);
    Timer1->SetName(QStringLiteral("Timer1"));
    Timer1->SetInterval(500);
    Timer1->SetEnabled(false);

    edtChaveNFe->SetTabOrder(0);
    suiButton1->SetTabOrder(1);

    Timer1->OnTimer = [this](TObject*) { Timer1Timer(); };
    // Reloading goes through the timer, as the first load does, so both take the same path into
    // NovaConsulta.
    btnNovaConsulta->OnClick = [this](TObject*) { Timer1->SetEnabled(true); };
    Label3->OnClick = [this](TObject*) { Timer1->SetEnabled(true); };
    suiButton1->OnClick = [this](TObject*) { Continuar(); };
    Button1->OnClick = [this](TObject*) { Continuar(); };
    btnPegarHTML->OnClick = [this](TObject*) { Continuar(); };
    btnGerarXML->OnClick = [this](TObject*) { Decide(); };
    edtChaveNFe->OnExit = [this](TObject*) { ChaveExit(); };
    WebBrowser1->OnProgress = [this](qint64 p, qint64 t) { Progress(p, t); };
    // The flag passed by the browser is dropped: what happens next depends on the address alone.
    WebBrowser1->OnDocumentComplete = [this](bool) { DocumentComplete(); };
    OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        if (key == VK_ESCAPE) {
            key = 0;
            Close();
        }
    };
    OnShow = [this](TObject*) {
        const QString pending = ImportaItens::Request().Chave;
        if (!pending.isEmpty()) edtChaveNFe->SetText(pending);
        // Without a host the timer is not started, so the form stays open with an empty browser.
        if (Host().isEmpty()) {
            MessageDlg(NR::kHostNotSet, mtWarning, {mbOK});
            return;
        }
        Timer1->SetEnabled(true);
    };
    OnClose = [this](TObject*, TCloseAction&) {
        // Nothing of the portal runs on after the screen: its page goes blank and the private
        // profile goes with the screen.
        Timer1->SetEnabled(false);
        // The handlers are detached before going to the blank page, otherwise that last navigation
        // would call back into a closing form.
        WebBrowser1->OnDocumentComplete = nullptr;
        WebBrowser1->OnProgress = nullptr;
        WebBrowser1->Navigate(QStringLiteral("about:blank"));
    };
    DoCreate();
}

TcadImportaNFEF::~TcadImportaNFEF() = default;

// An empty result means the portal address is not configured; PortalUrl then gives an empty
// address and NovaConsulta stops with a message.
QString TcadImportaNFEF::Host() const { return PortalBrowser::NfeHost(ConfigFile); }

void TcadImportaNFEF::Timer1Timer()
{
    // Disabled first to make each start a single shot. The first load waits 500 ms after the form
    // is shown, later ones 1000 ms.
    Timer1->SetEnabled(false);
    Timer1->SetInterval(1000);
    NovaConsulta();
}

void TcadImportaNFEF::NovaConsulta()
{
    const QString url = NR::PortalUrl(Host(), NR::kConsultaPath);
    if (url.isEmpty()) {
        MessageDlg(NR::kHostNotSet, mtWarning, {mbOK});
        return;
    }
    btnNovaConsulta->SetEnabled(false);
    btnGerarXML->SetEnabled(false);
    Button1->SetEnabled(true);
    Memo2->Clear();
    Captured = false;
    WebBrowser1->Navigate(url);
}

void TcadImportaNFEF::Progress(qint64 progress, qint64 total)
{
    const NR::TProgresso p = NR::ProgressFor(progress, total);
    ProgressBar1->SetVisible(p.BarVisible);
    lblStatus->SetVisible(p.BarVisible);
    if (p.BarVisible) lblStatus->SetCaption(QStringLiteral("Acessando a SEFAZ:"));
    // The maximum goes in before the position, so the position is not measured against the
    // previous load's maximum.
    ProgressBar1->SetMax(p.Max);
    ProgressBar1->SetPosition(p.Position);
    suiButton1->SetEnabled(p.ContinuarEnabled);
}

void TcadImportaNFEF::DocumentComplete()
{
    suiButton1->SetEnabled(true);
    btnNovaConsulta->SetEnabled(true);
    switch (NR::NavigationFor(WebBrowser1->LocationURL())) {
    // The print page comes back through this method when it has loaded, and its own address then
    // selects the step.
    case NR::TNavegacao::ParaImpressao: WebBrowser1->Navigate(NR::PortalUrl(Host(), NR::kPrintPath)); break;
    case NR::TNavegacao::PreencherChave:
        // No button is named, so the key is only filled in; the query is sent from Continuar.
        WebBrowser1->FillAndClick({{NR::kKeyField, edtChaveNFe->Text()}}, QString(), nullptr);
        break;
    case NR::TNavegacao::Capturar: Capture(); break;
    case NR::TNavegacao::Nada: break;
    }
}

void TcadImportaNFEF::Capture()
{
    // The text arrives in a callback, so every step that needs it is inside. Memo2 must be filled
    // before Decide, which reads it from there.
    WebBrowser1->BodyText([this](const QString& body) {
        Memo2->SetText(NR::CapturedText(body));
        lblStatus->SetCaption(QStringLiteral("Importando dados:"));
        lblStatus->SetVisible(true);
        ProgressBar1->SetPosition(0);
        // The floor keeps an empty page from giving -1: 120 lines give 119, no lines give 0.
        ProgressBar1->SetMax(std::max(0, Memo2->Lines().Count() - 1));
        ProgressBar1->SetVisible(true);
        btnGerarXML->SetEnabled(true);
        Captured = true;
        Decide();
    });
}

void TcadImportaNFEF::Continuar()
{
    suiButton1->SetEnabled(false);
    QString key = edtChaveNFe->Text();
    const QString error = NR::SubmitKey(key);
    // SubmitKey has reduced the key to its digits, and the box shows them even when the key is
    // refused.
    edtChaveNFe->SetText(key);
    if (!error.isEmpty()) {
        MessageDlg(error, mtWarning, {mbOK});
        if (edtChaveNFe->CanFocus()) edtChaveNFe->SetFocus();
        suiButton1->SetEnabled(true);
        return;
    }
    Memo2->Clear();
    Button1->SetEnabled(false);
    btnPegarHTML->SetEnabled(false);
    btnNovaConsulta->SetEnabled(false);
    btnGerarXML->SetEnabled(false);
    PageControl1->SetActivePage(tabHtml);
    // The callback acts only on failure. After a successful click, the next page load re-enables
    // Continuar and Nova Consulta through DocumentComplete. On failure Gerar XML stays disabled
    // because Memo2 was cleared above.
    WebBrowser1->FillAndClick({{NR::kKeyField, key}}, NR::kQueryButton, [this](bool ok) {
        if (ok) return;
        btnNovaConsulta->SetEnabled(true);
        suiButton1->SetEnabled(true);
        Button1->SetEnabled(true);
        btnPegarHTML->SetEnabled(true);
        MessageDlg(QStringLiteral("A página do portal não tem o campo da chave ou o botão de consulta."), mtError,
                   {mbOK});
    });
}

void TcadImportaNFEF::ChaveExit()
{
    // Without a database no check is made on leaving the box, not even of the check digit;
    // SubmitKey still validates the key before it is sent.
    if (!db_) return;
    const std::unique_ptr<ISaleScreen> sale = SaleScreen::Of(ImportaItens::Request().Screen);
    // With no sale screen this is false, and KeyBoxLeft then does not report a key that is already
    // registered.
    const bool inserting = sale && sale->Inserting();
    const QString message = NR::KeyBoxLeft(*db_, edtChaveNFe->Text(), inserting);
    if (message.isEmpty()) return;
    MessageDlg(message, mtWarning, {mbOK});
    // Focus returns only for an invalid key. An already registered key gives a warning and lets
    // the user move on.
    if (message == NR::kChaveInvalida && edtChaveNFe->CanFocus()) edtChaveNFe->SetFocus();
}

// Runs automatically after a capture and again from Gerar XML, so corrections typed into Memo2 are
// used on the second run.
void TcadImportaNFEF::Decide()
{
    const QString folder = import_ ? import_->edtPasta->Text() : QString();
    const NR::TResultadoChave r = NR::GenerateFromPage(Memo2->Text(), folder);
    if (r.Decisao != NR::TDecisao::Converter) {
        MessageDlg(r.Message, mtWarning, {mbOK});
        // A refused page ends the import screen's work too, so it is told before this form closes.
        if (import_) import_->CloseRequested = true;
        Close();
        return;
    }
    // The page was accepted, so an empty path means the conversion failed and r.Message says why.
    if (r.Path.isEmpty()) {
        // The page text stays in "Dados HTML" to be mended and converted again.
        MessageDlg(r.Message, mtError, {mbOK});
        return;
    }
    QFile written(r.Path);
    // If the written file cannot be reopened the XML tab is left blank, and the question is still
    // asked from the summary.
    WBXML->SetText(written.open(QIODevice::ReadOnly) ? QString::fromUtf8(written.readAll()) : QString());
    PageControl1->SetActivePage(tabXml);
    // Read from a page, not signed by its issuer: the user confirms what was read first.
    const QString question = QStringLiteral("Dados lidos da página do portal (documento sem assinatura):\n\n") +
                             r.Summary + QStringLiteral("\n\nDeseja importar esta nota?");
    // Answering No keeps the form open, and the XML file already written stays in the folder.
    if (MessageDlg(question, mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    if (import_) {
        // The name must be set before the click, whose handler runs at once and needs it to find
        // the file.
        import_->KeyImportFileName = r.FileName;
        import_->btnSelecionar->Click();
    }
    Close();
}

void RegisterImportaNFE()
{
    // The null database makes the constructor fall back to the data module's connection. The form
    // lives on the stack, so it is destroyed as soon as ShowModal returns.
    PrincipalScreens::Register(QStringLiteral("TcadImportaNFEF"), [](TprincipalF&) {
        TcadImportaNFEF screen(nullptr, nullptr, TcadImportaXMLF::KeyImportCaller());
        screen.ShowModal();
    });
}
