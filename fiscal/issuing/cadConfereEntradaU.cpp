/*
 * Drives the portal in an embedded browser and lists the invoice keys it finds, marked as entered
 * or not. Conferir loads the login page; from then on the loaded pages move the search forward:
 * DocumentComplete asks PageComplete for the steps, then ImageCheck fetches the picture or
 * ReadPage takes the HTML, and AfterPage carries the steps out. Continuar sends the login once the
 * user has typed the letters. busca_ holds the search state and the keys; SyncGrid copies the keys
 * to the grid and must run before Check, which fills the state column from the grid's rows.
 */
#include "fiscal/issuing/cadConfereEntradaU.h"

#include "core/DadosU.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalU.h"
#include "fiscal/issuing/PortalBrowser.h"
#include "fiscal/issuing/cadImportaNFERules.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/SaleScreen.h"
#include "sales/SalesScreens.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QUrl>

namespace CE = ConfereEntradaRules;

namespace {

// The picture of the image check is small; anything larger is not it.
constexpr qint64 kMaxPicture = 1024 * 1024;

// The result pages as the rules read them: the engine writes the quote inside an attribute as
// "&quot;" and the tag names of the key cell in lower case.
QString AsPortalWrote(QString html)
{
    // kKeyLink ends in a quote, so a link still written as verNFe(&quot; would not be found by the
    // readers.
    html.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    static const QRegularExpression cell(QStringLiteral("<td style=\"WIDTH: 348px\">"),
                                         QRegularExpression::CaseInsensitiveOption);
    // The replacement is as long as the text it replaces, and the first page's reader counts its
    // offsets from this marker.
    html.replace(cell, CE::kKeyCell);
    return html;
}

} // namespace

// Without a db the data module's database is used; if there is none either, db_ stays null and
// Check does nothing. The controls are built before the handlers that use them, and Panel10 before
// NewBrowser, which places the browser in it.
TcadConfereEntradaF::TcadConfereEntradaF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    SetName(QStringLiteral("cadConfereEntradaF"));
    SetCaption(QStringLiteral("Notas de Compra"));
    SetClientSize(1000, 600);
    SetPosition(poScreenCenter);
    const QString folder = dadosF ? dadosF->WorkingFolder() : QString();
    ConfigFile = PortalBrowser::StationConfigFile(folder);
    CaptchaFile = QDir(folder.isEmpty() ? QStringLiteral(".") : folder).filePath(QStringLiteral("captcha.png"));

    auto label = [](QWidget* parent, const QString& text, int left, int top, int width) {
        return vcl::MakeLabel(parent, text, {left, top, width, 18});
    };
    auto* left = new TPanel(this);
    left->SetName(QStringLiteral("pnlDados"));
    left->SetBounds(0, 0, 470, 576);
    left->SetAlign(alLeft);
    left->SetBevelOuter(bvNone);
    label(left, QStringLiteral("Inscrição Contribuinte:"), 12, 10, 200);
    Edit2 = new TEdit(left);
    Edit2->SetName(QStringLiteral("Edit2"));
    Edit2->SetBounds(12, 30, 200, 24);
    label(left, QStringLiteral("Senha Contribuinte:"), 224, 10, 200);
    Edit3 = new TEdit(left);
    Edit3->SetName(QStringLiteral("Edit3"));
    Edit3->SetBounds(224, 30, 130, 24);
    Edit3->setEchoMode(QLineEdit::Password);
    label(left, QStringLiteral("Data Inicial:"), 12, 62, 100);
    FlatEdit1 = new TFlatEdit(left);
    FlatEdit1->SetName(QStringLiteral("FlatEdit1"));
    FlatEdit1->SetMirav_Tipo(Tmiravtipo::Data);
    FlatEdit1->SetMaxLength(10);
    FlatEdit1->SetBounds(12, 82, 100, 24);
    label(left, QStringLiteral("Data Final:"), 124, 62, 100);
    FlatEdit2 = new TFlatEdit(left);
    FlatEdit2->SetName(QStringLiteral("FlatEdit2"));
    FlatEdit2->SetMirav_Tipo(Tmiravtipo::Data);
    FlatEdit2->SetMaxLength(10);
    FlatEdit2->SetBounds(124, 82, 100, 24);
    Button6 = new TButton(left);
    Button6->SetName(QStringLiteral("Button6"));
    Button6->SetCaption(QStringLiteral("Conferir"));
    Button6->SetBounds(364, 28, 96, 28);

    Image1 = new TImage(left);
    Image1->SetName(QStringLiteral("Image1"));
    Image1->SetBounds(12, 116, 180, 75);
    Image1->SetStretch(true);
    Label9 = label(left, QStringLiteral("Clique aqui para trocar a imagem"), 12, 194, 240);
    Label9->SetName(QStringLiteral("Label9"));
    Label9->SetCursor(crHandPoint);
    Label9->Font().SetColor(clBlue);
    Label8 = label(left, QStringLiteral("Digite as letras"), 204, 116, 140);
    Label8->SetName(QStringLiteral("Label8"));
    edtCaptcha = new TEdit(left);
    edtCaptcha->SetName(QStringLiteral("edtCaptcha"));
    edtCaptcha->SetBounds(204, 136, 110, 24);
    Button8 = new TButton(left);
    Button8->SetName(QStringLiteral("Button8"));
    Button8->SetCaption(QStringLiteral("Continuar"));
    Button8->SetBounds(324, 134, 96, 28);
    // The image check stays hidden until there is something to answer: Conferir shows the picture
    // and its link, FetchPicture the rest.
    for (TControl* c : std::initializer_list<TControl*>{Image1, Label8, Label9, edtCaptcha, Button8})
        c->SetVisible(false);
    Label2 = label(left, QStringLiteral("Visualizar navegador"), 300, 194, 160);
    Label2->SetName(QStringLiteral("Label2"));
    Label2->SetCursor(crHandPoint);
    Label2->Font().SetColor(clBlue);

    StringGrid1 = new TStringGrid(left);
    StringGrid1->SetName(QStringLiteral("StringGrid1"));
    StringGrid1->SetBounds(12, 220, 450, 330);
    StringGrid1->SetColCount(2);
    // Only the heading row exists at first, and it is not fixed: in VCL a grid needs more rows
    // than fixed rows. SyncGrid fixes it once keys are listed.
    StringGrid1->SetRowCount(1);
    StringGrid1->SetFixedCols(0);
    StringGrid1->SetFixedRows(0);
    StringGrid1->SetColWidths(0, 380);
    StringGrid1->SetColWidths(1, 64);
    // Hidden buffer that holds the HTML of the page read last.
    Memo2 = new TMemo(left);
    Memo2->SetName(QStringLiteral("Memo2"));
    Memo2->SetVisible(false);
    Memo2->SetWordWrap(false);

    Panel10 = new TPanel(this);
    Panel10->SetName(QStringLiteral("Panel10"));
    // One pixel wide: the browser works here without being noticed until Label2 or an expired
    // password widens the panel.
    Panel10->SetBounds(999, 0, 1, 576);
    Panel10->SetAlign(alRight);
    NewBrowser();

    suiProgressBar2 = new TProgressBar(this);
    suiProgressBar2->SetName(QStringLiteral("suiProgressBar2"));
    suiProgressBar2->SetBounds(12, 556, 450, 16);
    suiProgressBar2->SetVisible(false);
    StatusBar1 = new TStatusBar(this);
    StatusBar1->SetName(QStringLiteral("StatusBar1"));
    StatusBar1->SetAlign(alBottom);

    Timer2 = new TTimer(this);
    Timer2->SetName(QStringLiteral("Timer2"));
    // Puts the cursor in the letters box shortly after the box is shown.
    Timer2->SetInterval(100);
    Timer2->SetEnabled(false);
    tmrEspera = new TTimer(this);
    tmrEspera->SetName(QStringLiteral("tmrEspera"));
    // The wait between finding the check picture on the login page and downloading it.
    tmrEspera->SetInterval(2000);
    tmrEspera->SetEnabled(false);

    int order = 0;
    for (TControl* c : std::initializer_list<TControl*>{Edit2, Edit3, Button6, FlatEdit1, FlatEdit2, edtCaptcha,
                                                        Button8, StringGrid1})
        c->SetTabOrder(order++);

    OnShow = [this](TObject*) { FormShow(); };
    Button6->OnClick = [this](TObject*) { Conferir(); };
    Button8->OnClick = [this](TObject*) { Continuar(); };
    Label9->OnClick = [this](TObject*) { LoadLogin(); };
    // Any width above 1 closes the panel, so the 525 set for an expired password is folded away by
    // one click too.
    Label2->OnClick = [this](TObject*) { Panel10->SetWidth(Panel10->Width() <= 1 ? 550 : 1); };
    FlatEdit2->OnExit = [this](TObject*) { FlatEdit2->SetText(CE::CapFinalDate(FlatEdit2->Text(), rtl::Date())); };
    Timer2->OnTimer = [this](TObject*) {
        // Switched off first, so the timer fires once for each time it is enabled.
        Timer2->SetEnabled(false);
        if (edtCaptcha->CanFocus()) edtCaptcha->SetFocus();
    };
    tmrEspera->OnTimer = [this](TObject*) {
        tmrEspera->SetEnabled(false);
        // Uses the address ImageCheck stored last; a login page loaded during the wait replaces
        // it.
        FetchPicture(pendingPicture_);
    };
    // Closing only hides the screen, but the portal's session goes: a new private profile for the
    // next search.
    OnClose = [this](TObject*, TCloseAction&) {
        // The timers go first, or a pending one would ask the new browser for the old session's
        // picture. The old browser lives on until deleteLater takes effect, so its handler is
        // removed: a late event would run DocumentComplete, which reads WebBrowser3 and by then
        // finds the new one. busca_ is left alone, so the list and DatesSubmitted survive the
        // closing.
        tmrEspera->SetEnabled(false);
        Timer2->SetEnabled(false);
        WebBrowser3->OnDocumentComplete = nullptr;
        WebBrowser3->deleteLater();
        NewBrowser();
    };
    StringGrid1->OnDrawCell = [this](TObject*, int col, int row, const TRect& rect, TGridDrawState) {
        // Only the state column below the heading is painted here.
        if (col != 1 || row == 0) {
            StringGrid1->DefaultDrawCell(col, row, rect);
            return;
        }
        TCanvas* c = StringGrid1->Canvas();
        const QString text = StringGrid1->Cells(col, row);
        // Anything but SIM is red, a state still empty included.
        c->Brush().SetColor(text == CE::kSim ? clWhite : clRed);
        c->FillRect(rect);
        c->TextOut(rect.left() + 2, rect.top() + 2, text);
    };
    StringGrid1->OnSelectCell = [this](TObject*, int, int row, bool&) {
        if (row <= 0 || row >= StringGrid1->RowCount() || busca_.Lista.Keys.isEmpty()) return;
        // Holds either the key or the word LANÇADO, and the double click tells the two apart by
        // that text.
        SelectedKey = CE::SelectedKeyFor(StringGrid1->Cells(0, row), StringGrid1->Cells(1, row));
    };
    StringGrid1->OnDblClick = [this](TObject*) {
        if (SelectedKey == CE::kLancado) {
            MessageDlg(CE::kChaveLancada, mtInformation, {mbOK});
            return;
        }
        // The sale screen's interface is held by this handler and not by the form, so it can still
        // be used after Close().
        const std::unique_ptr<ISaleScreen> venda = SaleScreen::Of(SalesScreens::PurchaseCheckCaller());
        if (SelectedKey.isEmpty() || !venda) return;
        // The key is handed over before Close() and the import starts after it, when this screen
        // is already hidden and its browser replaced.
        venda->SetAccessKey(SelectedKey);
        Close();
        venda->ImportAccessKey();
    };
    DoCreate();
}

TcadConfereEntradaF::~TcadConfereEntradaF() = default;

// Called by the constructor and again at closing. It overwrites WebBrowser3 without freeing the
// former browser; that is the caller's part.
void TcadConfereEntradaF::NewBrowser()
{
    WebBrowser3 = new TWebBrowser(Panel10);
    WebBrowser3->SetName(QStringLiteral("WebBrowser3"));
    WebBrowser3->SetAlign(alClient);
    WebBrowser3->SetVisible(true);
    WebBrowser3->OnDocumentComplete = [this](bool) { DocumentComplete(); };
}

// Built from the station's config file at each call, so a changed host counts from the next page
// on. Callers take an empty result as host not set.
QString TcadConfereEntradaF::Base() const
{
    return ImportaNFERules::PortalUrl(PortalBrowser::SefazHost(ConfigFile), QString());
}

// Compares the parsed parts and not the text: scheme https, the whole host, and the port with 443
// as default, so an address with ":443" equals one without it. With no host set, no address
// matches.
bool TcadConfereEntradaF::OnPortal(const QString& address) const
{
    const QUrl base(Base()), url(address);
    return !Base().isEmpty() && url.scheme() == QLatin1String("https") && url.host() == base.host() &&
           url.port(443) == base.port(443);
}

void TcadConfereEntradaF::FormShow()
{
    // The period goes back to the previous month whenever the screen is shown, even over dates
    // typed earlier.
    const CE::TPeriodo p = CE::DefaultPeriod(rtl::Date());
    FlatEdit1->SetText(rtl::DateToStr(p.Inicial));
    FlatEdit2->SetText(rtl::DateToStr(p.Final));
    const CE::TContribuinte c = CE::ReadContribuinte(ConfigFile);
    QString ie;
    // The company's IE is optional: with no open query or no such field it stays empty, and so
    // does the registration unless one is stored.
    if (dadosF && dadosF->qryEmpresa && dadosF->qryEmpresa->Active())
        if (TField* f = dadosF->qryEmpresa->FindField(QStringLiteral("IE"))) ie = f->AsString();
    Edit2->SetText(CE::RegistrationOrCompanyIe(c.Inscricao, ie));
    Edit3->SetText(c.Senha);
    // Must come after the fields are filled, because Conferir saves their text to the config file
    // and would store blanks otherwise.
    if (CE::LoginOnShow(busca_, c.Senha)) Conferir();
    // The list may be left from an earlier showing and purchases may have been entered since, so
    // all rows are checked again.
    NotasLancadas2();
}

// Only writes the status line; the callers start the navigation themselves.
void TcadConfereEntradaF::Direcionado(const QString& address)
{
    StatusBar1->SetSimpleText(QStringLiteral("Link Direcionado: ") + address);
}

void TcadConfereEntradaF::Conferir()
{
    if (Base().isEmpty()) {
        MessageDlg(PortalBrowser::kSefazHostNotSet, mtWarning, {mbOK});
        return;
    }
    // Saved before the portal has accepted them, so a mistyped password is stored too until the
    // next Conferir.
    CE::SaveContribuinte(ConfigFile, {Edit2->Text(), Edit3->Text()});
    // FetchPicture sets the caption back once the picture has been downloaded.
    Button6->SetCaption(QStringLiteral("Aguarde"));
    Image1->SetVisible(true);
    Label9->SetVisible(true);
    LoadLogin();
}

// The common restart, used by Conferir, by the click for another picture, after wrong letters and
// after a failed download. The loaded page comes back through DocumentComplete, which leads to
// ImageCheck and a new picture.
void TcadConfereEntradaF::LoadLogin()
{
    if (Base().isEmpty()) return;
    const QString login = Base() + CE::kLoginPath;
    Direcionado(login);
    WebBrowser3->Navigate(login);
}

void TcadConfereEntradaF::HideCheck()
{
    for (TControl* c : std::initializer_list<TControl*>{Label9, Label8, edtCaptcha, Button8, Image1})
        c->SetVisible(false);
}

void TcadConfereEntradaF::DocumentComplete()
{
    const QString address = WebBrowser3->LocationURL();
    StatusBar1->SetSimpleText(QStringLiteral("Link Carregado:") + address);
    // The registration and the password go only to the portal set for the station.
    if (!OnPortal(address)) return;
    // Call it once per loaded page, since it changes busca_: a second call for the query page
    // would find DatesSubmitted set and report the first result page before the period was sent.
    const CE::TPasso p = CE::PageComplete(busca_, address, Base());
    if (p.SegundoLogin) {
        WebBrowser3->FillAndClick({{QStringLiteral("senha"), Edit3->Text()}}, QStringLiteral("btnOk"), nullptr);
        return;
    }
    // Only the two results readable from the address can appear here; expired and changed
    // passwords are found by ReadPage in the body.
    switch (p.Login) {
    case CE::TLogin::SenhaIncorreta:
        MessageDlg(CE::kLoginInvalido, mtWarning, {mbOK});
        if (Edit2->CanFocus()) Edit2->SetFocus();
        return;
    case CE::TLogin::LetrasInvalidas:
        MessageDlg(CE::kLetrasInvalidas, mtWarning, {mbOK});
        // The letters belong to one picture, so a new login page is needed. A wrong password only
        // moves the focus and waits for the user.
        LoadLogin();
        return;
    default: break;
    }
    if (p.Encerrado) return;
    if (p.PaginaLogin) ImageCheck(p);
    else ReadPage(p, address);
}

// The body arrives in a callback, so p and address are captured by value and stay valid after this
// method has returned. The password messages do not end the page: the check is hidden and
// AfterPage runs in those cases too.
void TcadConfereEntradaF::ReadPage(const CE::TPasso& p, const QString& address)
{
    WebBrowser3->BodyHtml([this, p, address](const QString& body) {
        const QString html = AsPortalWrote(body);
        Memo2->SetText(html);
        switch (CE::LoginOutcome(address, html)) {
        case CE::TLogin::SenhaExpirada:
            MessageDlg(CE::kSenhaExpirada, mtWarning, {mbOK});
            // Opens the browser so that the user can change the password on the portal's own page;
            // the message for a changed password folds it again.
            Panel10->SetWidth(525);
            break;
        case CE::TLogin::SenhaAlterada:
            Panel10->SetWidth(1);
            MessageDlg(CE::kSenhaAlterada, mtInformation, {mbOK});
            // The old password no longer applies. The stored one stays in the config file until
            // Conferir saves the new one.
            Edit3->Clear();
            if (Edit3->CanFocus()) Edit3->SetFocus();
            break;
        default: break;
        }
        HideCheck();
        AfterPage(p, html);
    });
}

// Carries out the steps chosen by PageComplete. The html is empty when it comes from ImageCheck,
// for a login page on which no check picture was found.
void TcadConfereEntradaF::AfterPage(const CE::TPasso& p, const QString& html)
{
    StringGrid1->SetCells(0, 0, QStringLiteral("Chave"));
    StringGrid1->SetCells(1, 0, QStringLiteral("Lançado"));
    if (p.PaginaSeguinte) FurtherResultPage(html);
    if (p.IrParaConsulta) {
        Direcionado(Base() + CE::kQueryPath);
        WebBrowser3->Navigate(Base() + CE::kQueryPath);
    }
    // Sending the form loads a page again. If it has the query address, PageComplete now reports
    // PrimeiraPagina for it.
    if (p.EnviarPeriodo)
        WebBrowser3->FillAndClick(
            {{QStringLiteral("parmDataIni"), FlatEdit1->Text()}, {QStringLiteral("parmDataFim"), FlatEdit2->Text()}},
            QStringLiteral("bttnConfirmar"), nullptr);
    if (p.PrimeiraPagina) FirstResultPage(html);
    // Runs after the result page readers have put their keys in the grid, and queries only rows
    // without a state, so keys of earlier pages are not looked up again.
    NotasLancadas3();
}

void TcadConfereEntradaF::ImageCheck(const CE::TPasso& p)
{
    // The picture of the portal's own host: its address holds the host followed by the path.
    const QString marker = Base().mid(int(QStringLiteral("https://").size())) + CE::kCaptchaPath;
    WebBrowser3->Images([this, p, marker](const QStringList& sources) {
        for (const QString& s : sources)
            if (s.startsWith(QLatin1String("https://")) && s.contains(marker)) {
                // The first matching picture is taken, and the download waits for tmrEspera.
                pendingPicture_ = s;
                tmrEspera->SetEnabled(true);
                return;
            }
        AfterPage(p, QString());
    });
}

void TcadConfereEntradaF::FetchPicture(const QString& source)
{
    // Letters typed for the former picture do not fit the new one.
    edtCaptcha->Clear();
    Button8->SetVisible(true);
    WebBrowser3->DownloadToFile(source, CaptchaFile, kMaxPicture, [this](const QString& error) {
        if (!error.isEmpty()) {
            // A new login page brings a new picture.
            LoadLogin();
            return;
        }
        const QImage picture(CaptchaFile);
        // A file that does not load as an image leaves the former picture in place; the controls
        // below still appear, with the link to ask for another.
        if (!picture.isNull()) Image1->Picture().Assign(picture);
        Button6->SetCaption(QStringLiteral("Conferir"));
        for (TControl* c : std::initializer_list<TControl*>{Label9, Label8, edtCaptcha, Button8, Image1})
            c->SetVisible(true);
        // The letters box has only just been made visible, so the focus is left to the timer.
        Timer2->SetEnabled(true);
    });
}

void TcadConfereEntradaF::Continuar()
{
    const CE::TContinuar what = CE::Continue(busca_, WebBrowser3->LocationURL(), edtCaptcha->Text());
    // Continue has emptied the key list whatever it returned, so the grid follows before the cases
    // are told apart.
    SyncGrid();
    switch (what) {
    case CE::TContinuar::RecarregarLogin: LoadLogin(); return;
    case CE::TContinuar::Recusar:
        MessageDlg(CE::kQuatroDigitos, mtWarning, {mbOK});
        Button8->SetVisible(true);
        Button8->SetCaption(QStringLiteral("Continuar"));
        edtCaptcha->Clear();
        if (edtCaptcha->CanFocus()) edtCaptcha->SetFocus();
        return;
    case CE::TContinuar::Enviar: break;
    }
    // Continue looked only for the login path within the address. The host is checked here, before
    // the registration and password are filled in.
    if (!OnPortal(WebBrowser3->LocationURL())) {
        LoadLogin();
        return;
    }
    Button8->SetCaption(QStringLiteral("Aguarde"));
    WebBrowser3->FillAndClick({{QStringLiteral("tipousuario"), QStringLiteral("6")},
                               {QStringLiteral("usuario"), Edit2->Text()},
                               {QStringLiteral("senha"), Edit3->Text()},
                               {QStringLiteral("caracteres"), edtCaptcha->Text()}},
                              QStringLiteral("btnOK"),
                              [this](bool) { Button8->SetCaption(QStringLiteral("Continuar")); });
}

// Brings the grid in line with the key list while keeping known states. With A and B already
// checked and C added, before is 2: the first two rows match and are skipped, and C is written
// with an empty state, the sign for Check(false) to query it.
void TcadConfereEntradaF::SyncGrid()
{
    const QStringList& keys = busca_.Lista.Keys;
    // Read before the row count changes, or added rows would be taken for old ones.
    const int before = StringGrid1->RowCount() - 1;
    StringGrid1->SetRowCount(int(keys.size()) + 1);
    for (int i = 0; i < keys.size(); ++i) {
        if (i < before && StringGrid1->Cells(0, i + 1) == keys[i]) continue;
        StringGrid1->SetCells(0, i + 1, keys[i]);
        StringGrid1->SetCells(1, i + 1, QString());
    }
    // Comes after the row count: with no keys only the heading is left, and it cannot be fixed.
    StringGrid1->SetFixedRows(keys.isEmpty() ? 0 : 1);
}

void TcadConfereEntradaF::FirstResultPage(const QString& html)
{
    StatusBar1->SetSimpleText(QStringLiteral("Verificando notas lancadas..."));
    suiProgressBar2->SetVisible(true);
    // One step per line, though the reader takes the whole page in one call and the bar goes
    // straight to its end.
    suiProgressBar2->SetMax(int(html.count(QLatin1Char('\n'))) + 1);
    CE::ReadFirstResultPage(html, busca_.Lista);
    suiProgressBar2->SetPosition(suiProgressBar2->Max());
    SyncGrid();
    StatusBar1->SetSimpleText(QStringLiteral("Concluído"));
    WebBrowser3->Links([this](const QStringList& links) {
        // Set before navigating, because PageComplete recognises page 2 by this number.
        if (!links.isEmpty()) busca_.ResultPage = 2;
        const QString next = CE::ResultPageLink(links, 2);
        if (next.isEmpty()) return;
        Direcionado(next);
        WebBrowser3->Navigate(next);
    });
}

void TcadConfereEntradaF::FurtherResultPage(const QString& html)
{
    suiProgressBar2->SetVisible(true);
    suiProgressBar2->SetMax(int(html.count(QLatin1Char('\n'))) + 1);
    CE::ReadFurtherResultPage(html, busca_.Lista);
    suiProgressBar2->SetPosition(suiProgressBar2->Max());
    SyncGrid();
    // Raised before the links are asked for: after page 2 it is 3, so "-p=3&parmDataIni" is both
    // the link looked for and the address PageComplete will recognise. Without such a link nothing
    // more is loaded and the search ends.
    ++busca_.ResultPage;
    const int page = busca_.ResultPage;
    WebBrowser3->Links([this, page](const QStringList& links) {
        const QString next = CE::ResultPageLink(links, page);
        if (!next.isEmpty()) {
            Direcionado(next);
            WebBrowser3->Navigate(next);
        }
        StatusBar1->SetSimpleText(QStringLiteral("Concluído"));
    });
}

// Looks keys up and writes their states, for all rows or only for those without one. Does nothing
// without a database or with an empty list.
void TcadConfereEntradaF::Check(bool all)
{
    if (!db_ || busca_.Lista.Keys.isEmpty()) return;
    QStringList keys;
    QList<int> rows;
    for (int r = 1; r < StringGrid1->RowCount(); ++r)
        if (all || StringGrid1->Cells(1, r).isEmpty()) {
            keys << StringGrid1->Cells(0, r);
            // Remembers the row of each key. If only rows 2 and 4 lack a state, rows is {2, 4} and
            // states[1] belongs to row 4.
            rows << r;
        }
    suiProgressBar2->SetVisible(true);
    suiProgressBar2->SetMax(int(keys.size()));
    const QStringList states = CE::EnteredStates(*db_, keys);
    for (int i = 0; i < rows.size(); ++i) {
        StringGrid1->SetCells(1, rows[i], states[i]);
        suiProgressBar2->SetPosition(i + 1);
    }
    // The list is not empty here, so there is at least one row below the heading.
    StringGrid1->SetFixedRows(1);
}

void TcadConfereEntradaF::NotasLancadas2() { Check(true); }

void TcadConfereEntradaF::NotasLancadas3() { Check(false); }

void RegisterConfereEntrada()
{
    PrincipalScreens::Register(QStringLiteral("TcadConfereEntradaF"), [](TprincipalF&) {
        // One screen for the program's life: closing it only hides it, its list stays.
        static QPointer<TcadConfereEntradaF> screen;
        if (!screen) {
            // Passing no database makes the constructor take the data module's.
            screen = new TcadConfereEntradaF(nullptr, nullptr);
            // The screen has no owner to delete it, and a widget has to be gone before the
            // QApplication is.
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, screen.data(), [] { delete screen.data(); });
        }
        screen->Show();
        screen->BringToFront();
    });
}
