/*
 * Shows the open sales as a board of coloured buttons: a left click hands a sale to LoadSale and
 * closes the form, a right click switches its mark in the database. CarregaMesas is the hub; the
 * filter, the sort button and the right click all run it again. It fills Sales and Tiles in the
 * same order, so one index names the same sale in both, and the button handlers capture that
 * index. FormShow must set Prefix and the filter lists before the first load, and Timer1 reports
 * an empty list afterwards.
 */
#include "pos/cadMesasU.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/SplashU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/cadEscolheEntregadorU.h"
#include "pos/cadFinalVendaRules.h"
#include "pos/cadVendaMercadoU.h"

#include <QColor>
#include <QFile>

namespace MR = cadMesasRules;

namespace {

// A missing data module, closed dataset or unknown column gives an empty text, so comparisons with
// S or C fall back to the default behaviour.
QString MesasCompany(const QString& column)
{
    if (!dadosF || !dadosF->qryEmpresa->Active()) return {};
    TField* f = dadosF->qryEmpresa->FindField(column);
    return f ? f->AsString() : QString();
}

QString MesasStation(const QString& column)
{
    if (!dadosF || !dadosF->qryECF->Active() || dadosF->qryECF->IsEmpty()) return {};
    TField* f = dadosF->qryECF->FindField(column);
    return f ? f->AsString() : QString();
}

QString MesasUser(const QString& column)
{
    if (!dadosF || !dadosF->qryUsuarios->Active() || dadosF->qryUsuarios->IsEmpty()) return {};
    TField* f = dadosF->qryUsuarios->FindField(column);
    return f ? f->AsString() : QString();
}

// TColor keeps red in the lowest byte: orange 255, 128, 0 becomes 0x0080FF here but #ff8000 in the
// style sheet.
TColor MesasColor(MR::TRgb c) { return TColor(c.R | (c.G << 8) | (c.B << 16)); }
QString MesasCss(MR::TRgb c) { return QColor(c.R, c.G, c.B).name(); }

template <class C> C* MesasMake(QWidget* parent, const char* name)
{
    C* c = new C(parent);
    c->SetName(QString::fromLatin1(name));
    return c;
}

TLabel* MesasLegend(QWidget* parent, const char* name, const QString& caption, MR::TRgb colour, int left)
{
    TLabel* l = MesasMake<TLabel>(parent, name);
    l->SetCaption(caption);
    l->SetTransparent(false);
    l->SetColor(MesasColor(colour));
    l->SetBounds(left, 4, 150, 20);
    l->Font().SetName(QStringLiteral("Tahoma"));
    l->Font().SetSize(9);
    l->Font().SetBold(true);
    return l;
}

} // namespace

TcadMesasF::TcadMesasF(QWidget* owner, TDatabase* db) : TForm(owner), Banco(db)
{
    setObjectName(QStringLiteral("cadMesasF"));
    SetCaption(QStringLiteral("cadMesasF"));
    SetClientSize(1000, 660);
    SetWindowState(wsMaximized);
    SetKeyPreview(true);

    Panel1 = MesasMake<TPanel>(this, "Panel1");
    Panel1->SetBounds(0, 0, 1000, 28);
    Label1 = MesasLegend(Panel1, "Label1", QStringLiteral("P/ ENTREGA"), MR::kOrange, 8);
    Label2 = MesasLegend(Panel1, "Label2", QStringLiteral("ORÇAMENTO"), MR::kYellow, 166);
    Label3 = MesasLegend(Panel1, "Label3", QStringLiteral("SAIU P/ ENTREGA"), MR::kFuchsia, 324);
    Label4 = MesasLegend(Panel1, "Label4", QStringLiteral("DESOCUPADA"), MR::kRed, 482);
    Panel1->SetAlign(alTop);
    Panel1->SetVisible(false);

    ScrollBox1 = MesasMake<TScrollBox>(this, "ScrollBox1");
    ScrollBox1->SetBounds(0, 28, 1000, 520);
    // Lives in the scroll box among the tiles, so CarregaMesas exempts it from deletion by caption
    // and by pointer.
    FlatButton1 = MesasMake<TSpeedButton>(ScrollBox1->Client(), "FlatButton1");
    FlatButton1->SetCaption(QStringLiteral("NAO APAGAR"));
    FlatButton1->SetVisible(false);

    Panel2 = MesasMake<TPanel>(this, "Panel2");
    Panel2->SetBounds(0, 548, 1000, 80);
    FlatButton10 = MesasMake<TButton>(Panel2, "FlatButton10");
    FlatButton10->SetCaption(QStringLiteral("Comandas"));
    FlatButton10->SetBounds(8, 8, 110, 34);
    FlatButton2 = MesasMake<TButton>(Panel2, "FlatButton2");
    FlatButton2->SetCaption(QStringLiteral("ordenar"));
    FlatButton2->SetBounds(126, 8, 110, 34);
    FlatButton3 = MesasMake<TButton>(Panel2, "FlatButton3");
    FlatButton3->SetCaption(QStringLiteral("SOMAR"));
    FlatButton3->SetBounds(244, 8, 110, 34);
    Label7 = MesasMake<TLabel>(Panel2, "Label7");
    Label7->SetCaption(QStringLiteral("Entregador"));
    Label7->SetBounds(366, 2, 200, 16);
    suiDBComboBox2 = MesasMake<TComboBox>(Panel2, "suiDBComboBox2");
    suiDBComboBox2->SetBounds(366, 18, 220, 24);
    // Hidden partner of suiDBComboBox2: row n holds the code of the person named in row n there.
    suiDBComboBox3 = MesasMake<TComboBox>(Panel2, "suiDBComboBox3");
    suiDBComboBox3->SetVisible(false);
    label5 = MesasMake<TLabel>(Panel2, "label5");
    label5->SetBounds(600, 4, 390, 18);
    label5->SetCaption(MR::CountText(0));
    // The four sums start hidden and are filled on each load; FlatButton3Click reveals them.
    auto total = [this](const char* name, int left, int top) {
        TLabel* l = MesasMake<TLabel>(Panel2, name);
        l->SetBounds(left, top, 300, 18);
        l->SetVisible(false);
        return l;
    };
    Label6 = total("Label6", 8, 48);
    Label6->SetCaption(QStringLiteral("TOTAL GERAL:"));
    Label9 = total("Label9", 250, 48);
    Label9->SetCaption(QStringLiteral("TOTAL ENTREGAS:"));
    Label8 = total("Label8", 500, 48);
    Label8->SetCaption(QStringLiteral("TOTAL MESAS:"));
    Label10 = total("Label10", 750, 48);
    Label10->SetCaption(QStringLiteral("TROCO ENTREGADORES:"));
    for (TLabel* l : {label5, Label6, Label9, Label8, Label10}) {
        l->Font().SetName(QStringLiteral("Tahoma"));
        l->Font().SetBold(true);
    }
    StatusBar1 = MesasMake<TStatusBar>(this, "StatusBar1");
    StatusBar1->SetBounds(0, 628, 1000, 32);
    StatusBar1->SetAlign(alBottom);
    Panel2->SetAlign(alBottom);
    ScrollBox1->SetAlign(alClient);
    Timer1 = new TTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->SetInterval(1);
    Timer1->SetEnabled(false);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    FlatButton10->OnClick = [this](TObject* s) { FlatButton10Click(s); };
    FlatButton2->OnClick = [this](TObject* s) { FlatButton2Click(s); };
    FlatButton3->OnClick = [this](TObject* s) { FlatButton3Click(s); };
    suiDBComboBox2->OnChange = [this](TObject* s) { suiDBComboBox2Click(s); };
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
}

TcadMesasF::~TcadMesasF() = default;

bool TcadMesasF::ComandaMode() const { return MesasCompany(QStringLiteral("EMPRESA_MESA")) == QLatin1String("C"); }

void TcadMesasF::FormShow(TObject*)
{
    const bool supervisor = MesasUser(QStringLiteral("SUPERVISOR")) == QLatin1String("S");
    FlatButton3->SetColor(TColor(FuncoesU::FlatButtonStateColors(false, supervisor).Color));
    // Held while the form is shown; FormClose clears it again.
    if (dadosF) dadosF->KeepEnterKey = true;
    StatusBar1->Font().SetName(QStringLiteral("Tahoma"));
    StatusBar1->Font().SetSize(20);
    // Tile names and TileButton both start with Prefix, so it must not change between a load and a
    // lookup.
    Prefix = MR::Prefix(MesasCompany(QStringLiteral("EMPRESA_MESA")));
    const bool comanda = ComandaMode();
    Label3->SetCaption(MR::MarkedLegend(comanda));
    Label3->SetColor(MesasColor(MR::MarkedColour(comanda)));

    suiDBComboBox2->Items().Clear();
    suiDBComboBox3->Items().Clear();
    suiDBComboBox2->Items().Add(QStringLiteral("TODOS"));
    suiDBComboBox3->Items().Add(QStringLiteral("0"));
    if (Banco)
        for (const auto& p : cadVendaMercadoMesas::DeliveryPeople(*Banco)) {
            suiDBComboBox2->Items().Add(p.Name);
            suiDBComboBox3->Items().Add(QString::number(p.Code));
        }
    suiDBComboBox2->SetItemIndex(0);
    CarregaMesas();
}

void TcadMesasF::FormClose(TObject*, TCloseAction&)
{
    if (dadosF) dadosF->KeepEnterKey = false;
}

// Null when no tile carries that sale. The search covers direct children only, where CarregaMesas
// creates the buttons.
TSpeedButton* TcadMesasF::TileButton(int sale) const
{
    return ScrollBox1->Client()->findChild<TSpeedButton*>(Prefix + QString::number(sale), Qt::FindDirectChildrenOnly);
}

void TcadMesasF::CarregaMesas()
{
    if (SplashF) SplashF->ShowStatus(QStringLiteral("Carregando Mesas..."));
    // The previous tiles and their labels; the fixed ones stay.
    // The tiles and their labels live in the scroll box; the controls inside others are theirs.
    QWidget* area = ScrollBox1->Client();
    // findChildren returns a finished list, so deleting inside the loop doesn't disturb the
    // iteration.
    for (TLabel* l : area->findChildren<TLabel*>(Qt::FindDirectChildrenOnly))
        if (!MR::KeepsLabel(l->Caption())) delete l;
    for (TSpeedButton* b : area->findChildren<TSpeedButton*>(Qt::FindDirectChildrenOnly))
        if (!MR::KeepsButton(b->Caption()) && b != FlatButton1) delete b;
    const QString logo = MesasCompany(QStringLiteral("EMPRESA_LOGO_MESA"));
    QString glyph;
    if (!logo.isEmpty() && QFile::exists(logo)) glyph = logo;

    Panel1->SetVisible(true);
    MR::TSelection sel;
    sel.Numbered = MesasCompany(QStringLiteral("PDVNUMERADO")) == QLatin1String("S");
    const int index = suiDBComboBox2->ItemIndex();
    sel.Deliverer = index > 0 && index < suiDBComboBox3->Items().Count() ? suiDBComboBox3->Items()[index].toInt() : 0;
    sel.TableRegister = dadosF ? dadosF->TablesPerRegister : 0;
    sel.StationEcf = MesasStation(QStringLiteral("ECF_CODIGO")).toInt();
    sel.OrderByPlate = dadosF && dadosF->PlateLookup;
    sel.Sorted = Sorted;
    // Without a database the board is simply empty. With the activity log on, the statement is
    // also written to disk.
    Sales = Banco ? MR::LoadOpenSales(*Banco, sel, dadosF && dadosF->ActivityLogOn) : QList<MR::TOpenSale>();
    label5->SetCaption(MR::CountText(int(Sales.size())));

    MR::TLookSettings look;
    look.ComandaMode = ComandaMode();
    look.Numbered = sel.Numbered;
    look.OrderByPlate = sel.OrderByPlate;
    look.Snackbar = MesasCompany(QStringLiteral("EMPRESA_RAMOATIVIDADE")) == QLatin1String("LANCHONETE");
    look.Prefix = Prefix;
    Totals = {};
    Tiles.clear();
    for (const MR::TOpenSale& s : Sales) {
        Totals.Add(s);
        Tiles << MR::Tile(s, look);
    }
    MR::Place(Tiles, ScreenWidth > 0 ? ScreenWidth : Screen->Width());

    QWidget* client = ScrollBox1->Client();
    int bottom = 0;
    for (int i = 0; i < Tiles.size(); ++i) {
        const MR::TTile& t = Tiles[i];
        auto* b = new TSpeedButton(client);
        b->SetName(t.Name);
        b->SetCaption(t.Caption);
        if (!glyph.isEmpty()) b->LoadGlyph(glyph);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->Font().SetName(QStringLiteral("Tahoma"));
        b->Font().SetSize(11);
        b->SetCursor(crHandPoint);
        b->SetBounds(t.Left, t.Top, MR::kTileWidth, MR::kTileHeight);
        b->SetColor(MesasColor(t.Face));
        // %1 is the face, %2 the focus colour and %3 the border of both states; the wider border
        // and second colour show which tile Enter will open.
        b->setStyleSheet(
            QStringLiteral(
                "QToolButton{background:%1;border:1px solid %3;}QToolButton:focus{background:%2;border:2px solid %3;}")
                .arg(MesasCss(t.Face), MesasCss(t.Focus), MesasCss(MR::kSteelBlue)));
        b->SetHint(t.Hint);
        b->SetShowHint(true);
        b->SetTabStop(true);
        // Tiles take the focus, so that Enter presses the focused one.
        b->setFocusPolicy(Qt::StrongFocus);
        b->SetTabOrder(i);
        // The index is what ties the button to its entry in Sales and Tiles; reordering either
        // list without rebuilding the buttons would open the wrong sale.
        b->OnClick = [this, i](TObject*) { TileClick(i); };
        b->OnMouseDown = [this, i](TObject*, TMouseButton button, TShiftState, int, int) {
            if (button == mbRight) TileRightClick(i);
        };
        b->OnMouseMove = [this, i](TObject*, TShiftState, int, int) {
            if (i < Tiles.size()) StatusBar1->SetSimpleText(Tiles[i].Hint);
        };
        b->SetVisible(true);

        // This strip sits under the tile and the payment strip above it. With row tops 39 and 142,
        // the first row's label covers 109 to 122 and the second row's payment starts at 129, so
        // they don't overlap.
        TLabel* ident = new TLabel(client);
        ident->SetName(QStringLiteral("I") + QString::number(Sales[i].Sale));
        ident->SetCaption(t.Label);
        ident->SetAutoSize(false);
        ident->SetTransparent(false);
        ident->SetColor(MesasColor(MR::kSteelBlue));
        ident->Font().SetName(QStringLiteral("Tahoma"));
        ident->Font().SetSize(7);
        ident->SetBounds(t.Left, t.Top + MR::kTileHeight, MR::kTileWidth, 13);
        ident->SetVisible(true);
        if (t.HasPayment) {
            TLabel* pay = new TLabel(client);
            pay->SetName(QStringLiteral("P") + QString::number(Sales[i].Sale));
            pay->SetCaption(t.Payment);
            pay->SetAutoSize(false);
            pay->SetTransparent(false);
            pay->SetColor(MesasColor(t.PaymentFace));
            pay->Font().SetName(QStringLiteral("Tahoma"));
            pay->Font().SetSize(t.PaymentFontSize);
            pay->Font().SetColor(MesasColor(t.PaymentFont));
            pay->SetBounds(t.Left, t.Top - 13, MR::kTileWidth, 13);
            pay->SetVisible(true);
        }
        bottom = std::max(bottom, t.Top + MR::kTileHeight + 16);
    }
    // The tiles have fixed positions, so the client must be given its size for the scroll range to
    // reach the last row.
    client->setMinimumSize(std::max(0, ScrollBox1->Width() - 20), bottom + 6);
    client->resize(std::max(0, ScrollBox1->Width() - 20), bottom + 6);

    Label6->SetCaption(Totals.OpenText());
    Label9->SetCaption(Totals.DeliveriesText());
    Label8->SetCaption(Totals.TablesText());
    Label10->SetCaption(Totals.ChangeText());
    if (SplashF) SplashF->Hide();
    // With the first tile focused, Enter works at once without the mouse.
    if (!Sales.isEmpty())
        if (TSpeedButton* first = TileButton(Sales.first().Sale)) first->SetFocus();
    // Leaves the empty-list message to a later timer event, so that the load is finished before a
    // dialog or Close comes up.
    Timer1->SetEnabled(true);
}

void TcadMesasF::Timer1Timer(TObject*)
{
    // Stopped before the dialog: its event loop would let the 1 ms timer fire again and stack more
    // messages.
    Timer1->SetEnabled(false);
    const QString message = MR::EmptyMessage(suiDBComboBox2->Text() == QLatin1String("TODOS"), int(Sales.size()),
                                             MesasCompany(QStringLiteral("EMPRESA_COMANDA")) == QLatin1String("S"));
    // An empty text keeps the board open, as when a chosen deliverer has no sales; otherwise the
    // form closes once the message is confirmed.
    if (message.isEmpty()) return;
    MessageDlg(message, mtInformation, {mbOK}, QStringLiteral("Informação"));
    Close();
}

void TcadMesasF::TileClick(int index)
{
    if (index < 0 || index >= Sales.size()) return;
    // Set before LoadSale runs, so the choice is known even when no callback was given.
    PickedSale = Sales[index].Sale;
    if (LoadSale) LoadSale(PickedSale);
    if (SplashF) SplashF->Hide();
    Close();
}

void TcadMesasF::TileRightClick(int index)
{
    if (index < 0 || index >= Sales.size() || !Banco) return;
    // Copies the row as it was painted: the write is compared with the value the operator saw, not
    // with a fresher one.
    const MR::TOpenSale s = Sales[index];
    const bool marked = Tiles[index].Marked;
    if (!ComandaMode()) {
        // Table mode switches the dispatch mark. The results of the undo and the lost mark aren't
        // used, since the reload below shows what the database now holds.
        if (marked) {
            MR::UndoDispatch(*Banco, s.Sale, s.Identification);
        } else if (MR::MarkDispatched(*Banco, s.Sale, s.Identification, Now())) {
            // Only the station whose mark was written names the deliverer.
            TcadEscolheEntregadorF chooser(this, Banco);
            chooser.ShowModal();
            // Closing the chooser without a choice keeps the dispatch mark and leaves the
            // deliverer as it was.
            if (chooser.Chosen && chooser.Code() > 0) MR::SetDeliverer(*Banco, s.Sale, chooser.Code());
        }
    } else {
        // An unmarked tile becomes lost; a red one, whether lost or vacated, sends false.
        MR::SetLost(*Banco, s.Sale, s.Lost, !marked);
    }
    CarregaMesas();
}

// Queues the sales of the last load, so a deliverer filter also limits the bills. It changes
// nothing on screen.
void TcadMesasF::FlatButton10Click(TObject*)
{
    if (!Banco || Sales.isEmpty()) return;
    QList<int> sales;
    for (const MR::TOpenSale& s : Sales) sales << s.Sale;
    const int cashRegister = cadFinalVendaRules::JobRegister(MesasStation(QStringLiteral("ECF_IMP_NRCAIXA")).toInt(),
                                                             MesasStation(QStringLiteral("ECF_NRCAIXA")).toInt());
    MR::QueueBills(*Banco, sales, dadosF ? dadosF->UserLogin : QString(), cashRegister);
}

void TcadMesasF::FlatButton2Click(TObject*)
{
    // Has no visible effect in plate order, which the statement tests first.
    Sorted = !Sorted;
    CarregaMesas();
}

void TcadMesasF::FlatButton3Click(TObject*)
{
    if (MesasUser(QStringLiteral("SUPERVISOR")) != QLatin1String("S")) {
        const auto& keypad = PrincipalHooks::Keypad();
        // A true result from the keypad ends the action, and so does a missing keypad hook.
        if (!keypad || keypad(QStringLiteral("SUPERVISOR"), QStringLiteral("SOMAR MESAS EM ABERTO"))) return;
    }
    // Nothing here hides the sums again; later loads just update their captions.
    FlatButton3->SetVisible(false);
    for (TLabel* l : {Label6, Label9, Label8, Label10}) l->SetVisible(true);
}

void TcadMesasF::suiDBComboBox2Click(TObject*) { CarregaMesas(); }

void TcadMesasF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_ESCAPE) {
        Key = 0;
        Close();
    } else if (Key == VK_F10) {
        Key = 0;
        FlatButton10Click(FlatButton10);
    } else if (Key == 'A') {
        // 'A' is the virtual key code, so upper and lower case both arrive here. With a combo box
        // focused the key passes through to it.
        if (qobject_cast<QComboBox*>(QApplication::focusWidget())) return;
        Key = 0;
        FlatButton2Click(FlatButton2);
    } else if (Key == VK_RETURN) {
        // Enter is consumed only if a tile has the focus; elsewhere it keeps its normal effect.
        for (int i = 0; i < Tiles.size(); ++i)
            if (TSpeedButton* b = TileButton(Sales[i].Sale); b && b->hasFocus()) {
                Key = 0;
                TileClick(i);
                return;
            }
    }
}

namespace cadMesas {

void RegisterScreens()
{
    PrincipalScreens::Register(QStringLiteral("TcadMesasF"), [](TprincipalF& main) {
        // The board borrows the database of the point-of-sale form, so without that form it
        // doesn't open. ShowModal returns before the lambda ends, which keeps the local form and
        // the captured pointer in scope for the callback.
        TcadVendaMercadoF* pos = cadVendaMercadoF;
        if (!pos) return;
        TcadMesasF screen(&main, pos->BancoDefault);
        screen.LoadSale = [pos](int sale) { pos->ShowStoredSale(sale, false); };
        screen.ShowModal();
    });
}

} // namespace cadMesas
