/*
 * Runs the customer search dialog. A change in the box starts a wait, and when it ends a statement
 * is built from the box and the caller's restrictions; the list, information line and credit label
 * then follow the query's current row. Choosing a row copies its fields into the public results
 * and closes with mrOk, while leaving without one closes with mrCancel. The caller therefore sets
 * the inputs before the show and reads the results afterwards. The first paint or show settles the
 * phone column and starts the first search, so the list fills without typing.
 */
#include "people/cadBuscaClienteU.h"

#include "core/LookupForm.h"
#include "core/principalU.h"
#include "people/PeopleCommon.h"
#include "people/PeopleScreens.h"
#include "people/cadBuscaClienteRules.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace {
// Position of TELEFONE in the order the constructor adds the columns, counted from 0: code 0, name
// 1, trade name 2, passport 3, validity 4, phone 5. A column added or moved before it shifts this
// number, and possibly the indexes 2 and 3 used in FormPaint.
constexpr int kPhoneColumn = 5;
}

// Creates the controls before attaching the handlers, which use the query, the timer and the
// buttons. The query gets no SQL here; RunCustomerSearch writes it for each search.
TcadBuscaClienteF::TcadBuscaClienteF(QWidget* owner, TDatabase* db) : TForm(owner), db_(PeopleCommon::DatabaseOr(db))
{
    setObjectName(QStringLiteral("cadBuscaClienteF"));
    SetCaption(QStringLiteral("Busca Clientes"));
    SetClientSize(900, 480);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    qryBusca = new TQuery(db_);
    dsBusca = new TDataSource(qryBusca);

    suiEdit1 =
        lookup::MakeSearchBox(
            *this,
            {QStringLiteral("Pesquisa:"), {8, 12, 70, 18}, QStringLiteral("suiEdit1"), 60, {80, 8, 560, 26}, false})
            .Box;
    suiButton2 = new TButton(this);
    suiButton2->SetName(QStringLiteral("suiButton2"));
    suiButton2->SetCaption(QStringLiteral("Ver Telefone"));
    suiButton2->SetBounds(648, 6, 110, 30);
    suiButton2->SetVisible(false);
    suiButton1 = new TButton(this);
    suiButton1->SetName(QStringLiteral("suiButton1"));
    suiButton1->SetCaption(QStringLiteral("F2 - NOVO"));
    suiButton1->SetBounds(766, 6, 126, 30);
    lblLocalizando = new TLabel(this);
    lblLocalizando->SetName(QStringLiteral("lblLocalizando"));
    lblLocalizando->SetCaption(QStringLiteral("Localizando..."));
    lblLocalizando->SetBounds(80, 36, 120, 16);
    lblLocalizando->SetVisible(false);

    suiDBGrid1 = lookup::MakeList(*this, QStringLiteral("suiDBGrid1"), {8, 54, 884, 370}, dsBusca);
    // Several rows can be marked, but ChooseCustomer reads only the query's current row, so one
    // customer is handed back.
    suiDBGrid1->SetOptions(suiDBGrid1->Options() | dgMultiSelect);
    suiDBGrid1->AddColumn(QStringLiteral("COD_CLIENTE"), QStringLiteral("Código"), 60);
    suiDBGrid1->AddColumn(QStringLiteral("NOME_RAZAO"), QStringLiteral("Razão/Nome"), 220);
    suiDBGrid1->AddColumn(QStringLiteral("FANTASIA"), QStringLiteral("Fantasia/Nome"), 160);
    suiDBGrid1->AddColumn(QStringLiteral("CARTEIRINHA_PASSAPORTE"), QStringLiteral("Passaporte"), 90);
    suiDBGrid1->AddColumn(QStringLiteral("CARTEIRINHA_VALIDADE"), QStringLiteral("Val.Carteir."), 80);
    suiDBGrid1->AddColumn(QStringLiteral("TELEFONE"), QStringLiteral("Telefone"), 100);
    suiDBGrid1->AddColumn(QStringLiteral("CPF_CNPJ"), QStringLiteral("CNPJ/CPF"), 120);
    suiDBGrid1->AddColumn(QStringLiteral("ENDERECO_RESIDENCIAL"), QStringLiteral("Endereco"), 160);
    suiDBGrid1->AddColumn(QStringLiteral("NR_RESIDENCIAL"), QStringLiteral("Nr"), 50);
    suiDBGrid1->AddColumn(QStringLiteral("BAIRRO_RESIDENCIAL"), QStringLiteral("Bairro"), 110);

    lblInfo = new TLabel(this);
    lblInfo->SetName(QStringLiteral("lblInfo"));
    lblInfo->SetAutoSize(false);
    lblInfo->SetBounds(8, 430, 660, 42);
    lblInfo->SetWordWrap(true);
    lblInfo->Font().SetSize(12);
    lblInfo->Font().SetBold(true);
    lblCredito = new TLabel(this);
    lblCredito->SetName(QStringLiteral("lblCredito"));
    lblCredito->SetAutoSize(false);
    lblCredito->SetBounds(676, 430, 216, 42);
    lblCredito->Font().SetBold(true);
    lblCredito->SetVisible(false);
    Timer1 = new TTimer(this);
    Timer1->SetEnabled(false);

    OnPaint = [this](TObject* s) { FormPaint(s); };
    // Show and paint lead to the same routine; whichever comes first does the work, and
    // firstPaintDone_ makes the later calls return at once.
    OnShow = [this](TObject* s) { FormPaint(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    suiEdit1->OnChange = [this](TObject* s) { suiEdit1Change(s); };
    suiEdit1->OnEnter = [this](TObject* s) { suiEdit1Enter(s); };
    suiEdit1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiEdit1KeyDown(s, k, sh); };
    suiDBGrid1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBGrid1KeyDown(s, k, sh); };
    suiDBGrid1->OnDblClick = [this](TObject* s) { suiDBGrid1DblClick(s); };
    suiButton1->OnClick = [this](TObject* s) { suiButton1Click(s); };
    suiButton2->OnClick = [this](TObject* s) { suiButton2Click(s); };
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
    qryBusca->AfterScroll = [this](TDataSet*) { ShowCustomerInfo(); };
    suiDBGrid1->OnDrawColumnCell = [this](TObject*, const TRect& rect, int dataCol, TColumn* column,
                                          TGridDrawState state) {
        TCanvas* canvas = suiDBGrid1->Canvas();
        // Colours go on the canvas before DefaultDrawColumnCell draws the cell. Selection wins: a
        // selected row is white on black even if its card expired. RowCardExpired takes no row and
        // reads the query's current record, so the marking depends on the grid having the query on
        // the row being painted.
        if (canvas && (state & gdSelected)) {
            canvas->Brush().SetColor(clBlack);
            canvas->Font().SetColor(clWhite);
        } else if (canvas && RowCardExpired()) {
            canvas->Font().SetColor(clRed);
            canvas->Font().SetStyle(canvas->Font().Style() | fsStrikeOut);
        }
        suiDBGrid1->DefaultDrawColumnCell(rect, dataCol, column, state);
    };
    DoCreate();
}

TcadBuscaClienteF::~TcadBuscaClienteF()
{
    // Covers a form destroyed without passing through FormClose. The data source was built on the
    // query, so it is deleted before it.
    PeopleCommon::KeepEnterKey(false);
    delete dsBusca;
    delete qryBusca;
}

// Compares with today's date, so a card is good through its last day: validity 10 May is not
// expired on 10 May and is on 11 May. A row without a validity, or with a passport starting with
// "NB", does not count as expired. The first test keeps the fields from being read on a closed or
// empty query.
bool TcadBuscaClienteF::RowCardExpired() const
{
    if (!qryBusca->Active() || qryBusca->IsEmpty()) return false;
    const TField* validity = qryBusca->FieldByName(QStringLiteral("CARTEIRINHA_VALIDADE"));
    return !validity->IsNull() && validity->AsDateTime() < rtl::Date() &&
           !qryBusca->FieldByName(QStringLiteral("CARTEIRINHA_PASSAPORTE"))->AsString().startsWith(QLatin1String("NB"));
}

void TcadBuscaClienteF::StartTimer(int ms) { lookup::RestartWait(*Timer1, ms); }

// Runs once per instance: a second show keeps what the first one set.
void TcadBuscaClienteF::FormPaint(TObject*)
{
    if (firstPaintDone_) return;
    firstPaintDone_ = true;
    PeopleCommon::KeepEnterKey(true);
    CustomerCode = -1;
    // Trade name and passport are hidden only in the grid; ChooseCustomer and RowCardExpired read
    // them from the query.
    suiDBGrid1->Columns(2)->SetVisible(false);
    suiDBGrid1->Columns(3)->SetVisible(false);
    phonesVisible_ = PeopleCommon::UserSeesCustomerPhones();
    suiDBGrid1->Columns(kPhoneColumn)->SetVisible(phonesVisible_);
    suiButton2->SetVisible(!phonesVisible_);
    // Without the "Ver Telefone" button the box grows into its place, ending 8 pixels before
    // "NOVO": 766 - 80 - 8 = 678 wide instead of 560.
    if (phonesVisible_) suiEdit1->SetWidth(suiButton1->Left() - suiEdit1->Left() - 8);
    suiButton1->SetEnabled(bool(PeopleScreens::CustomerScreen()));
    // Starts the first search, with whatever text the caller left in the box.
    StartTimer(300);
}

void TcadBuscaClienteF::FormClose(TObject*, TCloseAction&)
{
    Timer1->SetEnabled(false);
    PeopleCommon::KeepEnterKey(false);
}

// Reads the box and the public inputs afresh each time, so a changed restriction takes effect at
// the next search. It may end the dialog itself, in the two cases at its end, so a caller must not
// count on the form still being open afterwards.
void TcadBuscaClienteF::RunCustomerSearch()
{
    lblLocalizando->SetVisible(true);
    cadBuscaClienteRules::TCustomerSearch s;
    s.Text = suiEdit1->Text();
    s.CustomersOnly = CustomersOnly;
    s.SuppliersOnly = SuppliersOnly;
    s.ValidCardOnly = ValidCardOnly;
    s.PrefixSearch = PrefixSearch;
    s.HolderCode = HolderCode;
    s.WithPhones = phonesVisible_;
    s.Today = rtl::Date();
    qryBusca->Close();
    cadBuscaClienteRules::ApplyStatement(cadBuscaClienteRules::BuildCustomerSearch(s), *qryBusca);
    qryBusca->Open();
    lblLocalizando->SetVisible(false);
    // Called directly so that the labels are also brought up to date when the new result is empty.
    ShowCustomerInfo();

    // With a holder code, a result of one row or none counts as having no dependents; two rows or
    // more keep the dialog open. The return keeps the single row from being chosen below.
    if (!HolderCode.trimmed().isEmpty() && qryBusca->RecordCount() <= 1) {
        MessageDlg(QStringLiteral("Não foi encontrado dependentes!"), mtInformation, {mbOK});
        PeopleCommon::KeepEnterKey(false);
        SetModalResult(mrCancel);
        Close();
        return;
    }
    // Finishes an Enter pressed before the search had run: if the box's last key was Enter and
    // exactly one row came back, that row is taken without another key.
    if (enterPressed_ && qryBusca->RecordCount() == 1) ChooseCustomer();
}

// Runs after each search and on each scroll of the query, so both labels describe the current row.
// A credit of zero or less hides the credit label instead of showing the amount.
void TcadBuscaClienteF::ShowCustomerInfo()
{
    if (!qryBusca->Active() || qryBusca->IsEmpty()) {
        lblInfo->SetCaption(QString());
        lblCredito->SetCaption(QString());
        lblCredito->SetVisible(false);
        return;
    }
    const double credit = qryBusca->FieldByName(QStringLiteral("CLI_CREDITO"))->AsFloat();
    if (credit > 0) {
        lblCredito->SetCaption(QStringLiteral("CRÉDITO DISP.: ") +
                               rtl::FormatFloat(QStringLiteral("###,###,##0.00"), credit));
        lblCredito->SetVisible(true);
    } else {
        lblCredito->SetCaption(QString());
        lblCredito->SetVisible(false);
    }
    QString info;
    // Each part is followed by the separator, the last one too: "ANA - RUA A - 10 - CENTRO - ".
    for (const char* column : {"NOME_RAZAO", "ENDERECO_RESIDENCIAL", "NR_RESIDENCIAL", "BAIRRO_NOME"})
        info += qryBusca->FieldByName(QLatin1String(column))->AsString() + QStringLiteral(" - ");
    lblInfo->SetCaption(info);
}

// Every way of choosing ends here: Enter, the list's keys, a double click or a single search
// result. Without a current row it clears the results and closes as a cancel.
void TcadBuscaClienteF::ChooseCustomer()
{
    if (!qryBusca->Active() || qryBusca->IsEmpty()) {
        CustomerCode = -1;
        CustomerName.clear();
        TradeName.clear();
        BirthDate.clear();
        CardCode.clear();
        ClubCardText.clear();
        Email.clear();
        TaxId.clear();
        Phone.clear();
        IdDocument.clear();
        Credit = rtl::Currency();
    } else {
        auto text = [this](const char* column) { return qryBusca->FieldByName(QLatin1String(column))->AsString(); };
        CustomerCode = qryBusca->FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger();
        CustomerName = text("NOME_RAZAO");
        TradeName = text("FANTASIA");
        const TField* birth = qryBusca->FieldByName(QStringLiteral("DT_NASCIMENTO"));
        BirthDate =
            birth->IsNull() ? QString() : rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), birth->AsDateTime());
        CardCode = text("CARTAO_CODIGO");
        const QString passport = text("CARTEIRINHA_PASSAPORTE");
        const TField* validity = qryBusca->FieldByName(QStringLiteral("CARTEIRINHA_VALIDADE"));
        // Passport "9123" valid to 5 March 2025 gives "9123 Val:05/03/25"; without a validity it
        // gives "9123 Val:", and without a passport the text is empty.
        ClubCardText =
            passport.isEmpty()
                ? QString()
                : passport + QStringLiteral(" Val:") +
                      (validity->IsNull() ? QString()
                                          : rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), validity->AsDateTime()));
        Credit = qryBusca->FieldByName(QStringLiteral("CLI_CREDITO"))->AsCurrency();
        // The text begins with the passport, so this tests the passport's first character. A
        // credit of 12.00 is handed out as 7.00 for passport "9123", while lblCredito still shows
        // the query's 12.00.
        if (ClubCardText.startsWith(QLatin1Char('9'))) Credit = Credit - rtl::Currency(5);
        Email = text("EMAIL");
        TaxId = text("CPF_CNPJ");
        Phone = phonesVisible_ ? text("TELEFONE") : QString();
        IdDocument = text("RG_IE");
    }
    PeopleCommon::KeepEnterKey(false);
    // Code 0 is a valid choice; only a negative code means that nothing was chosen.
    SetModalResult(CustomerCode >= 0 ? mrOk : mrCancel);
    Close();
}

void TcadBuscaClienteF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key != VK_F2) return;
    Key = 0;
    // The enabled test also makes F2 do nothing while the customer screen opened by
    // suiButton1Click is up.
    if (suiButton1->Enabled()) suiButton1->Click();
}

void TcadBuscaClienteF::suiEdit1Change(TObject*)
{
    PeopleCommon::KeepEnterKey(true);
    // A lone space is removed and this call starts no wait, so the space itself is not searched
    // for.
    if (suiEdit1->Text() == QLatin1String(" ")) {
        suiEdit1->SetText(QString());
        return;
    }
    StartTimer(500);
}

void TcadBuscaClienteF::suiEdit1Enter(TObject*) { lookup::CaretToEnd(*suiEdit1); }

void TcadBuscaClienteF::suiEdit1KeyDown(TObject*, Word& Key, TShiftState)
{
    // Set again at every key in the box, so it is true only while Enter is the last key pressed
    // there; RunCustomerSearch reads it.
    enterPressed_ = Key == VK_RETURN;
    if (Key == VK_ESCAPE) {
        Key = 0;
        PeopleCommon::KeepEnterKey(false);
        SetModalResult(mrCancel);
        Close();
    } else if (Key == VK_RETURN || Key == VK_DOWN || Key == VK_NEXT) {
        Key = 0;
        // One row is taken at once, also on Down or Page Down; otherwise the focus goes to the
        // list.
        if (qryBusca->Active() && qryBusca->RecordCount() == 1) ChooseCustomer();
        else suiDBGrid1->SetFocus();
    }
}

void TcadBuscaClienteF::suiDBGrid1KeyDown(TObject*, Word& Key, TShiftState)
{
    lookup::ListKey(Key, *suiEdit1, [this] { ChooseCustomer(); });
}

void TcadBuscaClienteF::suiDBGrid1DblClick(TObject*) { ChooseCustomer(); }

void TcadBuscaClienteF::suiButton1Click(TObject*)
{
    if (!PeopleScreens::CustomerScreen()) return;
    PeopleCommon::KeepEnterKey(false);
    // Disabled while the screen is open so that neither a click nor F2 can open a second one.
    suiButton1->SetEnabled(false);
    lblLocalizando->SetVisible(true);
    PeopleScreens::TCustomerScreenRequest request;
    request.SupplierMode = SuppliersOnly;
    request.InitialName = suiEdit1->Text();
    PeopleScreens::CustomerScreen()(request);
    // A saved name replaces the search text. An empty one leaves the text alone, and the wait
    // below searches again in both cases.
    if (!request.SavedName.isEmpty()) suiEdit1->SetText(request.SavedName);
    lblLocalizando->SetVisible(false);
    suiButton1->SetEnabled(true);
    StartTimer(300);
    suiEdit1->SetFocus();
    PeopleCommon::KeepEnterKey(true);
}

void TcadBuscaClienteF::suiButton2Click(TObject*)
{
    // A true result from the keypad stops here and leaves the phones hidden; only false goes on to
    // show them.
    if (PrincipalHooks::Keypad()(QStringLiteral("USUARIOS_TELEFONE_VER"), QStringLiteral("VER TELEFONE CLIENTE")))
        return;
    phonesVisible_ = true;
    suiDBGrid1->Columns(kPhoneColumn)->SetVisible(true);
    suiButton2->SetVisible(false);
    // Read again with the phones, on the same customer.
    const QVariant current = qryBusca->Active() && !qryBusca->IsEmpty()
                                 ? qryBusca->FieldByName(QStringLiteral("COD_CLIENTE"))->Value()
                                 : QVariant();
    RunCustomerSearch();
    // The search puts the query on a new result, so the customer that was current is looked up
    // again by code.
    if (current.isValid()) qryBusca->Locate(QStringLiteral("COD_CLIENTE"), current);
}

void TcadBuscaClienteF::Timer1Timer(TObject*)
{
    // Stopped first so that one wait gives one search.
    Timer1->SetEnabled(false);
    RunCustomerSearch();
}
