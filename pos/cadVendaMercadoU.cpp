// The point-of-sale screen: its components, their wiring, its registration and its dialogs.

#include "pos/cadVendaMercadoU.h"

#include "catalog/ConsultaPrecoU.h"
#include "catalog/cadEstoqueDeptoU.h"
#include "core/DadosU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormClasses.h"
#include "platform/vcl/FormFile.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/PointOfSaleOpen.h"
#include "pos/PosDeliveryPanel.h"
#include "pos/PosHeaderFields.h"
#include "pos/PosHeaderWriter.h"
#include "pos/PosIdentification.h"
#include "pos/PosNeighbourhoodField.h"
#include "pos/PosPricePreview.h"
#include "pos/PosProductPhoto.h"
#include "pos/PosScale.h"
#include "pos/PosSellerList.h"
#include "pos/PosTablesPanel.h"
#include "pos/cadVendaMercadoAbertura.h"
#include "pos/cadVendaMercadoDados.h"
#include "pos/cadVendaMercadoEntrada.h"
#include "pos/cadVendaMercadoLinhas.h"
#include "pos/cadVendaMercadoLista.h"
#include "pos/cadVendaMercadoRulesEstado.h"
#include "sales/SaleLines.h"
#include "sales/SalesScreens.h"

TcadVendaMercadoF* cadVendaMercadoF = nullptr;

namespace D = cadVendaMercadoDados;

namespace {

using F = TcadVendaMercadoF;
// The members bound to the controls of cadVendaMercadoU.dfm.
const vcl::TFieldEntry<F> kComponents[] = {
    VCL_FIELD(F, Panel2),          VCL_FIELD(F, Label1),
    VCL_FIELD(F, suiDBEdit1),      VCL_FIELD(F, Label4),
    VCL_FIELD(F, suiDBEdit9),      VCL_FIELD(F, Label41),
    VCL_FIELD(F, suiEdit2),        VCL_FIELD(F, Label42),
    VCL_FIELD(F, suiCheckBox5),    VCL_FIELD(F, CheckBoxConferirMesas),
    VCL_FIELD(F, suiDBEdit3),      VCL_FIELD(F, DBRadioGroup1),
    VCL_FIELD(F, Panel27),         VCL_FIELD(F, Panel14),
    VCL_FIELD(F, Label2),          VCL_FIELD(F, suiEdit1),
    VCL_FIELD(F, FlatButton18),    VCL_FIELD(F, Label3),
    VCL_FIELD(F, suiDBEdit2),      VCL_FIELD(F, FlatButton20),
    VCL_FIELD(F, FlatButton21),    VCL_FIELD(F, lblStatus),
    VCL_FIELD(F, suiButton13),     VCL_FIELD(F, FlatButton1),
    VCL_FIELD(F, suiButton2),      VCL_FIELD(F, FlatButton19),
    VCL_FIELD(F, suiCheckBox2),    VCL_FIELD(F, suiCheckBox4),
    VCL_FIELD(F, suiCheckBox1),    VCL_FIELD(F, FlatEdit1),
    VCL_FIELD(F, DBImage1),        VCL_FIELD(F, Image2),
    VCL_FIELD(F, Panel6),          VCL_FIELD(F, RichEdit1),
    VCL_FIELD(F, suiProgressBar1), VCL_FIELD(F, label22),
    VCL_FIELD(F, Label33),         VCL_FIELD(F, Label7),
    VCL_FIELD(F, Label20),         VCL_FIELD(F, Label16),
    VCL_FIELD(F, Label9),          VCL_FIELD(F, Panel36),
    VCL_FIELD(F, Panel37),         VCL_FIELD(F, Panel42),
    VCL_FIELD(F, Label8),          VCL_FIELD(F, Timer7),
    VCL_FIELD(F, parafrente),      VCL_FIELD(F, RichEdit2),
    VCL_FIELD(F, RichEdit3),       VCL_FIELD(F, Panel22),
    VCL_FIELD(F, Label35),         VCL_FIELD(F, Image1),
    VCL_FIELD(F, FlatButton4),     VCL_FIELD(F, FlatButton5),
    VCL_FIELD(F, FlatButton6),     VCL_FIELD(F, FlatButton7),
    VCL_FIELD(F, FlatButton10),    VCL_FIELD(F, FlatButton17),
    VCL_FIELD(F, FlatButton23),    VCL_FIELD(F, FlatButton8),
    VCL_FIELD(F, FlatButton3),     VCL_FIELD(F, FlatButton2Digital),
    VCL_FIELD(F, FlatButton9),     VCL_FIELD(F, FlatButton13),
    VCL_FIELD(F, FlatButton11),    VCL_FIELD(F, FlatButton15),
    VCL_FIELD(F, FlatButton25),    VCL_FIELD(F, FlatButton16),
    VCL_FIELD(F, FlatButton36),    VCL_FIELD(F, FlatButton12),
    VCL_FIELD(F, FlatButton14),    VCL_FIELD(F, FlatButton37),
    VCL_FIELD(F, FlatButton24),
};

TQuery* MakeQuery(TDatabase* db, const QString& name)
{
    TQuery* q = new TQuery(db);
    q->Name = name;
    return q;
}

} // namespace

TcadVendaMercadoF::TcadVendaMercadoF(QWidget* owner, TDatabase* db)
    : TForm(owner), BancoDefault(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    setObjectName(QStringLiteral("cadVendaMercadoF"));
    SetCaption(QStringLiteral("Mirav"));
    SetClientSize(1024, 740);
    SetKeyPreview(true);
    SetWindowState(wsMaximized);
    TerminateProgram = [] { Application->Terminate(); };
    CreateComponents();
    Wire();
    CreateFieldComponents();
    CreateServiceComponents();
    CreateTableComponents();
    WireTables();
    cadVendaMercadoF = this;
    // The dialogs and screens opened from here reach the screen through this, not its header.
    PointOfSaleOpen::Current() = {
        .Widget = this,
        .Db = BancoDefault,
        .Sale =
            [this] {
                return PointOfSaleOpen::TSale{CurrentSale(), LineSettings(), LineStation(), PrintReceipt};
            },
        .ReloadSale =
            [this] {
                PosHeaderWriter::GiveUp(*tbVendaMercado);
                const int sale = CurrentSale();
                cadVendaMercadoEstado::LookUpSale(*this, sale);
                tbVendaMercado->Refresh();
                ReloadSale(sale);
            },
        .TicketTexts = [this] { return TicketTexts(); },
        .MarkDialog = [this] { return std::shared_ptr<void>(std::make_shared<TDialogMark>(*this)); }};
    // The main window's closing signal reaches the timer while the screen lives.
    PrincipalScreens::Register(QStringLiteral("TcadVendaMercadoF.Timer7"), [](TprincipalF&) {
        if (cadVendaMercadoF && !cadVendaMercadoF->Closing) cadVendaMercadoF->Timer7->SetEnabled(true);
    });
    ConsultaPrecoHooks::PosCodeField() = [this](const QString& code) { suiEdit1->SetText(code); };
    FormCreate(this);
    DoCreate();
}

TcadVendaMercadoF::~TcadVendaMercadoF()
{
    PrincipalScreens::Unregister(QStringLiteral("TcadVendaMercadoF.Timer7"));
    // ---- Receipts, tickets and print routing ----
    SalesScreens::PosSaleKey() = nullptr;
    SalesScreens::PosSale() = nullptr;
    ConsultaPrecoHooks::PosCodeField() = nullptr;
    SaleRowView.reset();
    // The sources first: a dataset deleted after them only closes, and its close handler finds the
    // controls still there. A service number's lock still held goes back with its member, once no
    // dataset of the screen is left for the rollback to reopen.
    for (TDataSource* s : {dsVendamercadoitem, dsVendamercado, dsConsultaProduto}) delete s;
    for (TDataSet* d :
         std::initializer_list<TDataSet*>{tbItens, tbVendaMercado, qryConsultaVendaAberta, qryConsultaProduto})
        delete d;
    cadVendaMercadoAbertura::LeaveStation(dadosF);
    if (cadVendaMercadoF == this) {
        cadVendaMercadoF = nullptr;
        PointOfSaleOpen::Current() = {};
    }
}

void TcadVendaMercadoF::CreateComponents()
{
    TDatabase* db = BancoDefault;
    tbVendaMercado = D::NewSaleTable(db);
    dsVendamercado = new TDataSource(tbVendaMercado);
    auto* lines = new TSaleLinesQuery(db);
    D::SetUpLinesQuery(*lines);
    tbItens = lines;
    dsVendamercadoitem = new TDataSource(tbItens);
    qryConsultaVendaAberta = MakeQuery(db, QStringLiteral("qryConsultaVendaAberta"));
    qryConsultaProduto = D::NewProductQuery(db, QStringLiteral("qryConsultaProduto"));
    dsConsultaProduto = new TDataSource(qryConsultaProduto);

    // The controls: the header, the item panel, the item list and totals, the status panels, the
    // timers, the receipt buffers and the left panel's picture buttons.
    vcl::NameComponent(this, QStringLiteral("dsVendamercado"), dsVendamercado);
    vcl::NameComponent(this, QStringLiteral("dsVendamercadoitem"), dsVendamercadoitem);
    vcl::NameComponent(this, QStringLiteral("dsConsultaProduto"), dsConsultaProduto);
    // The item list's class, registered with the form-file reader once per process.
    static const bool itemListRegistered = (vcl::RegisterFormClass<TPosItemList>("TPosItemList"), true);
    (void)itemListRegistered;
    vcl::LoadFormFile(this, nullptr, QStringLiteral(":/forms/pos/cadVendaMercadoU.dfm"));
    vcl::BindFields(*this, kComponents);
    Preview = std::make_unique<TPosPricePreview>(
        *this, *db,
        TPosPricePreview::TCalls{.Code = [this] { return suiEdit1->Text(); },
                                 .Quantity = [this] { return suiDBEdit2->Text(); },
                                 .Read =
                                     [this](const D::TPreview& shown) {
                                         // The photo of the line before goes when the preview looks a
                                         // product up or leaves one.
                                         if (cadVendaMercadoEntrada::PreviewRead(*this, shown)) Photo->Show(false);
                                     },
                                 .Shown = [this] { Panel6->SetCaption(QString()); }});
    // The product's photo, or the shop's picture where it has none.
    Photo = std::make_unique<TPosProductPhoto>(
        *this, *qryConsultaProduto, *dsConsultaProduto,
        TPosProductPhoto::TCalls{
            .Read = [this](bool ncmInvalid) { NcmInvalid = ncmInvalid; },
            .Dialog = [this] { return std::shared_ptr<void>(std::make_shared<TDialogMark>(*this)); }});
    Scale = std::make_unique<TPosScale>(*this, db,
                                        TPosScale::TCalls{.Station = [this](const QString& c) { return Station(c); },
                                                          .CashNumber = [this] { return CashNumber(); }});

    // ---- Receipts, tickets and print routing ----
    CreateReceiptComponents();
}

void TcadVendaMercadoF::Wire()
{
    qryConsultaVendaAberta->BeforeOpen = [this](TDataSet* d) { qryConsultaVendaAbertaBeforeOpen(d); };
    tbVendaMercado->AfterScroll = [this](TDataSet* d) { tbVendaMercadoAfterScroll(d); };
    dsVendamercado->OnStateChange = [this](TDataSource* s) { dsVendamercadoStateChange(s); };
    // The row's own events do not run over the view: the writer runs their work around its changes.
    SaleRowView = std::make_unique<PosHeaderWriter::TRowOfSale>(
        *tbVendaMercado, *BancoDefault,
        PosHeaderWriter::THooks{.Begun = [this](TDataSet& d) { tbVendaMercadoAfterEdit(&d); },
                                .Storing = [this](TDataSet& d) { tbVendaMercadoBeforePost(&d); },
                                .Stored = [this](TDataSet& d) { tbVendaMercadoAfterPost(&d); },
                                .Changed = [this] { dsVendamercadoStateChange(dsVendamercado); }});
    tbItens->BeforeOpen = [this](TDataSet* d) { tbItensBeforeOpen(d); };
    tbItens->AfterOpen = [this](TDataSet* d) { tbItensAfterOpen(d); };
    dsVendamercadoitem->OnDataChange = [this](TDataSource* s, TField* f) { dsVendamercadoitemDataChange(s, f); };

    suiEdit1->OnEnter = [this](TObject* s) { suiEdit1Enter(s); };
    suiEdit1->OnKeyPress = [this](TObject* s, QChar& k) { suiEdit1KeyPress(s, k); };
    suiEdit1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiEdit1KeyDown(s, k, sh); };
    suiEdit1->OnChange = [this](TObject* s) { suiEdit1Change(s); };
    // The code edit shows red while another application has the keyboard; a click on the screen
    // brings its colour back too.
    auto* applicationEvents = new TApplicationEvents(this);
    applicationEvents->OnActivate = [this](TObject*) { ApplicationEvents1Activate(); };
    applicationEvents->OnDeactivate = [this](TObject*) { ApplicationEvents1Deactivate(); };
    OnClick = [this](TObject*) { ApplicationEvents1Activate(); };
    suiEdit1->OnClick = [this](TObject* s) { suiEdit1Click(s); };
    suiEdit1->OnDblClick = [this](TObject* s) { suiEdit1DblClick(s); };
    suiDBEdit2->OnEnter = [this](TObject* s) { suiDBEdit2Enter(s); };
    suiDBEdit2->OnExit = [this](TObject* s) { suiDBEdit2Exit(s); };
    suiDBEdit2->OnKeyPress = [this](TObject* s, QChar& k) { suiDBEdit2KeyPress(s, k); };
    suiDBEdit2->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBEdit2KeyDown(s, k, sh); };
    suiDBEdit2->OnClick = [this](TObject* s) { suiDBEdit2Click(s); };
    FlatButton20->OnClick = [this](TObject* s) { FlatButton20Click(s); };
    FlatButton21->OnClick = [this](TObject* s) { FlatButton21Click(s); };
    FlatButton18->OnClick = [this](TObject* s) { FlatButton18Click(s); };
    FlatButton1->OnClick = [this](TObject* s) { FlatButton1Click(s); };
    suiButton13->OnClick = [this](TObject* s) { suiButton13Click(s); };
    Timer7->OnTimer = [this](TObject* s) { Timer7Timer(s); };
    parafrente->OnTimer = [this](TObject* s) { parafrenteTimer(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    OnPaint = [this](TObject* s) { FormPaint(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnResize = [this](TObject* s) { FormResize(s); };
    // ---- Keyboard commands ----
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    OnKeyPress = [this](TObject* s, QChar& k) { FormKeyPress(s, k); };
    suiButton2->OnClick = [this](TObject*) { TransfereMesa(); };
    WireKeyButtons();
}

// ---- Dialogs -----------------------------------------------------------------------------------

TcadVendaMercadoF::TDialogMark::TDialogMark(TcadVendaMercadoF& form)
    : form_(form), wasOpen_(form.DialogOpen), keepEnter_(dadosF ? dadosF->KeepEnterKey : false)
{
    form_.DialogOpen = true;
    if (dadosF) dadosF->KeepEnterKey = false;
    // A sale store that failed after locking its service number's row gives the lock back before
    // any dialog waits for the operator.
    form_.serviceNumberStore_.reset();
}

TcadVendaMercadoF::TDialogMark::~TDialogMark()
{
    form_.DialogOpen = wasOpen_;
    if (dadosF) dadosF->KeepEnterKey = keepEnter_;
    // A closing signal that arrived while the dialog was open is handled now.
    if (!form_.DialogOpen && form_.SignalPending) {
        form_.SignalPending = false;
        form_.Timer7->SetEnabled(true);
    }
}

TModalResult TcadVendaMercadoF::ShowDialog(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                                           const QString& caption, const QMap<TMsgDlgBtn, QString>& buttonCaptions,
                                           int defaultButton)
{
    TDialogMark mark(*this);
    return MessageDlg(text, type, buttons, caption, buttonCaptions, defaultButton);
}

// ---- Settings ----------------------------------------------------------------------------------

namespace {

// A column of a settings row by its name, from where it was found last (checked by its name, as
// the row may have been opened again meanwhile) or else looked for among the row's columns.
TField* SettingField(TDataSet* d, const QString& column, QHash<QString, int>& at)
{
    const auto it = at.constFind(column);
    if (it != at.constEnd() && *it < d->FieldCount()) {
        TField* f = d->Fields(*it);
        if (f->FieldName().compare(column, Qt::CaseInsensitive) == 0) return f;
    }
    TField* f = d->FindField(column);
    if (f && f->Index() >= 0 && f->Index() < d->FieldCount() && d->Fields(f->Index()) == f)
        at.insert(column, f->Index());
    return f;
}

// A column of a settings row as text: empty without the row (closed, or empty where `rowNeeded`)
// or without the column; `at` keeps where the columns were found, none: looked for every time.
QString SettingText(TDataSet* d, const QString& column, QHash<QString, int>* at, bool rowNeeded)
{
    if (!d || !d->Active() || (rowNeeded && d->IsEmpty())) return QString();
    TField* f = at ? SettingField(d, column, *at) : d->FindField(column);
    return f ? f->AsString() : QString();
}

} // namespace

QString TcadVendaMercadoF::Empresa(const QString& column) const
{
    return SettingText(dadosF ? dadosF->qryEmpresa : nullptr, column, &empresaAt_, false);
}

QString TcadVendaMercadoF::Station(const QString& column) const
{
    return SettingText(dadosF ? dadosF->qryECF : nullptr, column, &stationAt_, true);
}

QString TcadVendaMercadoF::UserRight(const QString& column) const
{
    return SettingText(dadosF ? dadosF->qryUsuarios : nullptr, column, nullptr, true);
}

int TcadVendaMercadoF::StationEcf() const { return Station(QStringLiteral("ECF_CODIGO")).toInt(); }

QString TcadVendaMercadoF::CashNumber() const
{
    return cadVendaMercadoRules::EffectiveCashNumber(dadosF ? dadosF->RegisterNumber : QString());
}

bool TcadVendaMercadoF::TableFieldVisible() const { return suiDBEdit1->Visible() && Panel2->Visible(); }

// ---- Registration ------------------------------------------------------------------------------

namespace cadVendaMercado {

void OpenModal(QWidget* owner)
{
    delete cadVendaMercadoF;
    auto* f = new TcadVendaMercadoF(owner);
    f->ShowModal();
    delete f;
}

TcadVendaMercadoF* PostLosses(TDataSet& countRows)
{
    delete cadVendaMercadoF;
    auto* f = new TcadVendaMercadoF(nullptr);
    f->StockCountMode = true;
    f->StockCountLoss = true;
    f->StockCountShortage = false;
    f->Show();
    f->FormPaint(f);
    TTable* sale = f->tbVendaMercado;
    if (sale->Active() && !sale->IsEmpty() && sale->FieldByName(QStringLiteral("CONFERENCIA_CODIGO_PERCA"))->IsNull()) {
        // One line per count row, in one transaction of the routine; a refused row is skipped
        // and its refusal shown once the transaction has ended.
        QStringList codes;
        int last = 0;
        for (countRows.First(); !countRows.Eof(); countRows.Next()) {
            codes << countRows.FieldByName(QStringLiteral("CODIGO"))->AsString();
            last = countRows.FieldByName(QStringLiteral("CONFERENCIA_CODIGO"))->AsInteger();
        }
        SaleLines::TLineResult result;
        QString failure;
        try {
            result = SaleLines::PostLosses(*f->BancoDefault, f->CurrentSale(), codes, last, f->LineSettings(),
                                           f->LineStation());
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
        }
        {
            TcadVendaMercadoF::TDialogMark mark(*f);
            for (const QString& refusal : result.Skipped) MessageDlg(refusal, mtError, {mbOK});
            if (!failure.isEmpty()) MessageDlg(failure, mtError, {mbOK});
        }
        if (failure.isEmpty()) {
            PosHeaderWriter::ShowStoredValue(*sale, QStringLiteral("CONFERENCIA_CODIGO_PERCA"), last);
            f->ShowStoredLines(result);
        }
    }
    f->BringToFront();
    return f;
}

void RegisterScreens()
{
    PrincipalScreens::Register(QStringLiteral("TcadVendaMercadoF"), [](TprincipalF& main) { OpenModal(&main); });
    cadEstoqueDeptoHooks::LancarPerca() = [](TcadEstoqueDeptoF& count) { PostLosses(*count.qryConferencia); };
}

} // namespace cadVendaMercado
