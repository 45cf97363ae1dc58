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
#include "platform/vcl/StdCtrls.h"
#include "pos/CheckoutScreens.h"
#include "pos/cadBalancaU.h"
#include "pos/cadBuscaPrecoU.h"
#include "pos/cadPrecoVendaU.h"
#include "pos/cadSelecionaTabelaPrecoU.h"
#include "pos/cadSenhaPainelU.h"
#include "pos/cadTemporizadorU.h"
#include "pos/cadVendaMercadoDados.h"
#include "pos/cadVendaMercadoLinhas.h"
#include "pos/cadVendaMercadoLista.h"
#include "pos/cadVendasTelefoneU.h"
#include "pos/relNFCeU.h"
#include "sales/SaleLines.h"
#include "sales/SalesScreens.h"

TcadVendaMercadoF* cadVendaMercadoF = nullptr;

namespace D = cadVendaMercadoDados;

namespace {

template <class C> C* Make(QWidget* parent, const char* name)
{
    C* c = new C(parent);
    c->SetName(QString::fromLatin1(name));
    return c;
}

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
    WireFields();
    CreateServiceComponents();
    CreateTableComponents();
    WireTables();
    cadVendaMercadoF = this;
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
    DestroyFieldComponents();
    ConsultaPrecoHooks::PosCodeField() = nullptr;
    for (TDataSet* d : std::initializer_list<TDataSet*>{tbItens, tbVendaMercado, tbReceber, qryConsultaVendaAberta,
                                                        qryConsultaProduto, qryBalanca}) {
        d->BeforeOpen = nullptr;
        d->AfterOpen = nullptr;
        d->AfterClose = nullptr;
        d->BeforePost = nullptr;
        d->AfterPost = nullptr;
        d->AfterScroll = nullptr;
        d->AfterInsert = nullptr;
        d->OnNewRecord = nullptr;
        d->BeforeInsert = nullptr;
    }
    dsVendamercado->OnStateChange = nullptr;
    dsVendamercadoitem->OnDataChange = nullptr;
    serviceNumberStore_.reset();
    delete dsVendamercadoitem;
    delete dsVendamercado;
    delete dsConsultaProduto;
    for (TDataSet* d : std::initializer_list<TDataSet*>{tbItens, tbVendaMercado, tbReceber, qryConsultaVendaAberta,
                                                        qryConsultaProduto, qryBalanca})
        delete d;
    if (dadosF) {
        dadosF->KeepEnterKey = false;
        dadosF->PosScaleReading = nullptr;
    }
    if (cadVendaMercadoF == this) cadVendaMercadoF = nullptr;
}

void TcadVendaMercadoF::CreateComponents()
{
    TDatabase* db = BancoDefault;
    tbVendaMercado = D::NewSaleTable(db);
    dsVendamercado = new TDataSource(tbVendaMercado);
    tbItens = new TSaleLinesQuery(db);
    D::SetUpLinesQuery(*tbItens);
    dsVendamercadoitem = new TDataSource(tbItens);
    tbReceber = D::NewReceiptsBuffer(db);
    qryConsultaVendaAberta = MakeQuery(db, QStringLiteral("qryConsultaVendaAberta"));
    qryConsultaProduto = D::NewProductQuery(db, QStringLiteral("qryConsultaProduto"));
    dsConsultaProduto = new TDataSource(qryConsultaProduto);
    qryBalanca = D::NewScaleQuery(db);

    // ---- Header ----
    Panel2 = Make<TPanel>(this, "Panel2");
    Panel2->SetBounds(0, 0, 1024, 70);
    Panel2->SetColor(0xF0F0F0);
    Label1 = Make<TLabel>(Panel2, "Label1");
    Label1->SetCaption(QStringLiteral("Comanda"));
    Label1->SetBounds(8, 4, 150, 18);
    suiDBEdit1 = Make<TDBEdit>(Panel2, "suiDBEdit1");
    suiDBEdit1->SetBounds(8, 24, 120, 34);
    suiDBEdit1->SetDataSource(dsVendamercado);
    suiDBEdit1->SetDataField(QStringLiteral("NOTA_MESA"));
    Label4 = Make<TLabel>(Panel2, "Label4");
    Label4->SetCaption(QStringLiteral("Mesa"));
    Label4->SetBounds(136, 4, 60, 18);
    suiDBEdit9 = Make<TDBEdit>(Panel2, "suiDBEdit9");
    suiDBEdit9->SetBounds(136, 24, 80, 34);
    suiDBEdit9->SetDataSource(dsVendamercado);
    suiDBEdit9->SetDataField(QStringLiteral("NOTA_MESACOMANDA"));
    Label41 = Make<TLabel>(Panel2, "Label41");
    Label41->SetCaption(QStringLiteral("Vendedor"));
    Label41->SetBounds(230, 4, 80, 18);
    suiEdit2 = Make<TEdit>(Panel2, "suiEdit2");
    suiEdit2->SetBounds(230, 24, 80, 34);
    Label42 = Make<TLabel>(Panel2, "Label42");
    Label42->SetBounds(316, 30, 160, 18);
    suiCheckBox5 = Make<TCheckBox>(Panel2, "suiCheckBox5");
    suiCheckBox5->SetCaption(QStringLiteral("Fixar"));
    suiCheckBox5->SetBounds(230, 58, 80, 12);
    CheckBoxConferirMesas = Make<TCheckBox>(Panel2, "CheckBoxConferirMesas");
    CheckBoxConferirMesas->SetCaption(QStringLiteral("Conferir"));
    CheckBoxConferirMesas->SetBounds(480, 4, 90, 18);
    suiDBEdit3 = Make<TDBEdit>(Panel2, "suiDBEdit3");
    suiDBEdit3->SetBounds(480, 24, 300, 34);
    suiDBEdit3->SetDataSource(dsVendamercado);
    suiDBEdit3->SetDataField(QStringLiteral("NOTA_IDENTIFICACAO"));
    DBRadioGroup1 = Make<TDBRadioGroup>(Panel2, "DBRadioGroup1");
    DBRadioGroup1->Items().SetText(QStringLiteral("Entrega\nBalcão\nIfood\nMesa"));
    DBRadioGroup1->Values = {QStringLiteral("S"), QStringLiteral("B"), QStringLiteral("I"), QStringLiteral("N")};
    DBRadioGroup1->SetColumns(4);
    DBRadioGroup1->SetBounds(790, 4, 230, 56);
    DBRadioGroup1->SetDataSource(dsVendamercado);
    DBRadioGroup1->SetDataField(QStringLiteral("VENDA_ENTREGAR"));
    Panel27 = Make<TPanel>(this, "Panel27");
    Panel27->SetBounds(0, 70, 1024, 60);
    Panel27->SetCaption(QStringLiteral("Entrega"));
    Panel27->SetVisible(false);

    // ---- Items ----
    Panel14 = Make<TPanel>(this, "Panel14");
    Panel14->SetBounds(0, 500, 620, 240);
    Panel14->SetColor(0xF0F0F0);
    Label2 = Make<TLabel>(Panel14, "Label2");
    Label2->SetCaption(QStringLiteral("Produto"));
    Label2->SetBounds(136, 4, 120, 18);
    suiEdit1 = Make<TEdit>(Panel14, "suiEdit1");
    suiEdit1->SetBounds(136, 24, 300, 40);
    suiEdit1->SetMaxLength(30);
    suiEdit1->SetCharCase(ecUpperCase);
    suiEdit1->Font().SetSize(18);
    FlatButton18 = Make<TSpeedButton>(Panel14, "FlatButton18");
    FlatButton18->SetBounds(440, 24, 40, 40);
    FlatButton18->SetColor(clLime);
    Label3 = Make<TLabel>(Panel14, "Label3");
    Label3->SetCaption(QStringLiteral("Qtde"));
    Label3->SetBounds(8, 4, 120, 18);
    suiDBEdit2 = Make<TEdit>(Panel14, "suiDBEdit2");
    suiDBEdit2->SetBounds(8, 24, 120, 40);
    suiDBEdit2->Font().SetSize(18);
    suiDBEdit2->SetText(QStringLiteral("1"));
    FlatButton20 = Make<TSpeedButton>(Panel14, "FlatButton20");
    FlatButton20->SetCaption(QStringLiteral("-1"));
    FlatButton20->SetBounds(8, 68, 58, 30);
    FlatButton21 = Make<TSpeedButton>(Panel14, "FlatButton21");
    FlatButton21->SetCaption(QStringLiteral("+1"));
    FlatButton21->SetBounds(70, 68, 58, 30);
    lblStatus = Make<TLabel>(Panel14, "lblStatus");
    lblStatus->SetCaption(QStringLiteral("Lendo peso..."));
    lblStatus->SetBounds(136, 68, 300, 22);
    lblStatus->SetVisible(false);
    Label45 = Make<TLabel>(Panel14, "Label45");
    Label45->SetBounds(136, 100, 470, 22);
    Label44 = Make<TLabel>(Panel14, "Label44");
    Label44->SetBounds(136, 124, 300, 22);
    Label5 = Make<TLabel>(Panel14, "Label5");
    Label5->SetBounds(136, 148, 300, 22);
    suiButton13 = Make<TButton>(Panel14, "suiButton13");
    suiButton13->SetCaption(QStringLiteral("&Produtos"));
    suiButton13->SetBounds(490, 24, 120, 40);
    FlatButton1 = Make<TSpeedButton>(Panel14, "FlatButton1");
    FlatButton1->SetCaption(QStringLiteral("+Crédito Cli."));
    FlatButton1->SetBounds(490, 70, 120, 30);
    suiButton2 = Make<TButton>(Panel14, "suiButton2");
    suiButton2->SetCaption(QStringLiteral("&Transf"));
    suiButton2->SetBounds(490, 104, 120, 30);
    FlatButton19 = Make<TSpeedButton>(Panel14, "FlatButton19");
    FlatButton19->SetCaption(QStringLiteral("Ocupada/Desocupada"));
    FlatButton19->SetBounds(490, 138, 120, 30);
    suiCheckBox2 = Make<TCheckBox>(Panel14, "suiCheckBox2");
    suiCheckBox2->SetCaption(QStringLiteral("Devolução"));
    suiCheckBox2->SetBounds(8, 104, 120, 20);
    suiCheckBox4 = Make<TCheckBox>(Panel14, "suiCheckBox4");
    suiCheckBox4->SetCaption(QStringLiteral("À Vista"));
    suiCheckBox4->SetBounds(8, 126, 120, 20);
    suiCheckBox1 = Make<TCheckBox>(Panel14, "suiCheckBox1");
    suiCheckBox1->SetCaption(QStringLiteral("Data"));
    suiCheckBox1->SetBounds(8, 148, 60, 20);
    FlatEdit1 = Make<TEdit>(Panel14, "FlatEdit1");
    FlatEdit1->SetBounds(70, 146, 60, 24);
    DBImage1 = Make<TImage>(Panel14, "DBImage1");
    DBImage1->SetBounds(8, 176, 120, 60);
    DBImage1->SetVisible(false);
    Image2 = Make<TImage>(Panel14, "Image2");
    Image2->SetBounds(8, 176, 120, 60);

    Panel6 = Make<TPanel>(this, "Panel6");
    Panel6->SetCaption(QStringLiteral("CAIXA ABERTO"));
    Panel6->SetBounds(0, 450, 620, 48);
    Panel6->SetColor(clWhite);
    Panel6->Font().SetSize(18);

    RichEdit1 = new TPosItemList(this);
    RichEdit1->SetName(QStringLiteral("RichEdit1"));
    RichEdit1->SetBounds(620, 70, 404, 560);
    suiProgressBar1 = Make<TProgressBar>(this, "suiProgressBar1");
    suiProgressBar1->SetBounds(620, 630, 404, 10);
    suiProgressBar1->SetVisible(false);
    Label17 = Make<TLabel>(this, "Label17");
    Label17->SetBounds(620, 640, 200, 18);
    label22 = Make<TLabel>(this, "label22");
    label22->SetCaption(QStringLiteral("0,00"));
    label22->SetBounds(820, 650, 200, 40);
    label22->Font().SetSize(24);
    Label33 = Make<TLabel>(this, "Label33");
    Label33->SetCaption(QStringLiteral("0,00"));
    Label33->SetBounds(820, 694, 200, 24);
    Label7 = Make<TLabel>(this, "Label7");
    Label7->SetBounds(620, 694, 200, 24);
    Label20 = Make<TLabel>(this, "Label20");
    Label20->SetBounds(8, 140, 300, 20);
    Label16 = Make<TLabel>(this, "Label16");
    Label16->SetBounds(8, 162, 300, 20);
    Label9 = Make<TLabel>(this, "Label9");
    Label9->SetBounds(320, 140, 290, 20);
    Label9->SetVisible(false);

    Panel36 = Make<TPanel>(this, "Panel36");
    Panel36->SetCaption(QStringLiteral("SOLICITAR RETIRADA DO CAIXA"));
    Panel36->SetBounds(8, 190, 600, 60);
    Panel36->Font().SetColor(clRed);
    Panel36->Font().SetSize(20);
    Panel36->SetVisible(false);
    Panel37 = Make<TPanel>(this, "Panel37");
    Panel37->SetCaption(QStringLiteral("INICIALIZANDO"));
    Panel37->SetBounds(8, 260, 600, 40);
    Panel37->SetVisible(false);
    Panel42 = Make<TPanel>(this, "Panel42");
    Panel42->SetBounds(8, 310, 600, 24);
    Label8 = Make<TLabel>(Panel42, "Label8");
    Label8->SetBounds(4, 2, 590, 20);

    Timer1 = new TTimer(this);
    Timer1->SetName(QStringLiteral("Timer1"));
    Timer1->SetInterval(300);
    Timer1->SetEnabled(false);
    Timer7 = new TTimer(this);
    Timer7->SetName(QStringLiteral("Timer7"));
    Timer7->SetInterval(1);
    Timer7->SetEnabled(false);
    parafrente = new TTimer(this);
    parafrente->SetName(QStringLiteral("parafrente"));
    parafrente->SetInterval(100);
    parafrente->SetEnabled(false);

    // ---- Receipts, tickets and print routing ----
    CreateReceiptComponents();
}

void TcadVendaMercadoF::Wire()
{
    qryConsultaVendaAberta->BeforeOpen = [this](TDataSet* d) { qryConsultaVendaAbertaBeforeOpen(d); };
    tbVendaMercado->OnNewRecord = [this](TDataSet* d) { tbVendaMercadoNewRecord(d); };
    tbVendaMercado->BeforeInsert = [this](TDataSet* d) { tbVendaMercadoBeforeInsert(d); };
    tbVendaMercado->AfterInsert = [this](TDataSet* d) { tbVendaMercadoAfterInsert(d); };
    tbVendaMercado->BeforePost = [this](TDataSet* d) { tbVendaMercadoBeforePost(d); };
    tbVendaMercado->AfterScroll = [this](TDataSet* d) { tbVendaMercadoAfterScroll(d); };
    dsVendamercado->OnStateChange = [this](TDataSource* s) { dsVendamercadoStateChange(s); };
    tbItens->BeforeOpen = [this](TDataSet* d) { tbItensBeforeOpen(d); };
    tbItens->AfterOpen = [this](TDataSet* d) { tbItensAfterOpen(d); };
    tbItens->AfterInsert = [this](TDataSet* d) { tbItensAfterInsert(d); };
    tbItens->BeforePost = [this](TDataSet* d) { tbItensBeforePost(d); };
    tbItens->AfterPost = [this](TDataSet* d) { tbItensAfterPost(d); };
    dsVendamercadoitem->OnDataChange = [this](TDataSource* s, TField* f) { dsVendamercadoitemDataChange(s, f); };
    tbReceber->OnNewRecord = [this](TDataSet* d) { tbReceberNewRecord(d); };
    tbReceber->BeforePost = [this](TDataSet* d) { tbReceberBeforePost(d); };
    qryBalanca->BeforeOpen = [this](TDataSet* d) { qryBalancaBeforeOpen(d); };
    auto photoOff = [this](TDataSet*) {
        DBImage1->SetVisible(false);
        Image2->SetVisible(true);
    };
    qryConsultaProduto->AfterClose = photoOff;
    auto photoOn = [this](TDataSet* d) {
        TField* ncm = d->FindField(QStringLiteral("NCMINVALIDO"));
        NcmInvalid = ncm && ncm->AsInteger() == 1;
        TField* foto = d->FindField(QStringLiteral("FOTO"));
        const bool has = d == qryConsultaProduto && foto && !d->IsEmpty() && !foto->IsNull();
        DBImage1->SetVisible(has);
        Image2->SetVisible(!has);
    };
    qryConsultaProduto->AfterOpen = photoOn;

    suiEdit1->OnEnter = [this](TObject* s) { suiEdit1Enter(s); };
    suiEdit1->OnKeyPress = [this](TObject* s, QChar& k) { suiEdit1KeyPress(s, k); };
    suiEdit1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiEdit1KeyDown(s, k, sh); };
    suiEdit1->OnChange = [this](TObject* s) { suiEdit1Change(s); };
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
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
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

} // namespace

QString TcadVendaMercadoF::Empresa(const QString& column) const
{
    if (!dadosF || !dadosF->qryEmpresa->Active()) return QString();
    TField* f = SettingField(dadosF->qryEmpresa, column, empresaAt_);
    return f ? f->AsString() : QString();
}

QString TcadVendaMercadoF::Station(const QString& column) const
{
    if (!dadosF || !dadosF->qryECF->Active() || dadosF->qryECF->IsEmpty()) return QString();
    TField* f = SettingField(dadosF->qryECF, column, stationAt_);
    return f ? f->AsString() : QString();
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
            sale->SetStoredValue(sale->FieldByName(QStringLiteral("CONFERENCIA_CODIGO_PERCA")), last);
            f->ShowStoredLines(result);
        }
    }
    f->BringToFront();
    return f;
}

void RegisterScreens()
{
    PrincipalScreens::Register(QStringLiteral("TcadVendaMercadoF"), [](TprincipalF& main) { OpenModal(&main); });
    // Play-area timer and price-check kiosk.
    cadTemporizador::RegisterScreens();
    cadBuscaPreco::RegisterScreens();
    cadEstoqueDeptoHooks::LancarPerca() = [](TcadEstoqueDeptoF& count) { PostLosses(*count.qryConferencia); };
    // The NFC-e receipt. The pizza builder is not a screen of its own: it opens only from a sale
    // line (MontaPizza), which it writes into.
    relNFCe::RegisterScreens();
    // The credit top-up, the neighbourhoods and the material depots.
    RegisterCreditAndDeliveryAreas();
    // The caller history and the service-number panel.
    cadVendasTelefone::RegisterScreens();
    cadSenhaPainel::RegisterScreens();
    // The station settings and the small checkout dialogs.
    CheckoutScreens::RegisterScreens();
    // The line's price dialog, the price-table chooser and the scale settings.
    cadPrecoVenda::RegisterScreens();
    cadSelecionaTabelaPreco::RegisterScreens();
    cadBalanca::RegisterScreens();
}

} // namespace cadVendaMercado
