/*
 * Runs the price-check screen: a code goes in through the edit, Pesquisa finds the product, works
 * out its price and promotion, and fills the captions and the quantity table. The print buttons
 * then work from the open product query and the displayed texts, so they depend on the last
 * search. On a price-check station, Timer1 drives a loop between the idle screen and Pesquisa. The
 * price-table chooser and the warning screen are opened by name through the main window's registry
 * and exchange data through the single HandOver record.
 */
#include "pos/cadBuscaPrecoU.h"

#include "catalog/ConsultaPrecoU.h"
#include "catalog/ProductByCode.h"
#include "catalog/cadEtiquetaGondolaU.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesEtiqueta.h"
#include "core/Funcoes/FuncoesPromocao.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "pos/PointOfSaleOpen.h"
#include "pos/cadBuscaPrecoRules.h"
#include "pos/cadTelaDescancoBuscaPrecoU.h"

#include <QFileInfo>
#include <QFontMetrics>

using namespace rtl;
using namespace cadBuscaPrecoRules;

namespace cadBuscaPrecoHooks {
THandOver& HandOver()
{
    // One record serves the whole program and keeps its values between uses, so whoever opens a
    // screen must set or reset the fields it relies on.
    static THandOver handOver;
    return handOver;
}
} // namespace cadBuscaPrecoHooks

namespace {
const QString kTableChooser = QStringLiteral("TcadSelecionaTabelaPrecoF");
const QString kWarning = QStringLiteral("TcadTelaVermelhaF");
} // namespace

// An explicit db wins over the shared one of dadosF. Pesquisa dereferences db_, so a search needs
// one of the two to exist.
TcadBuscaPrecoF::TcadBuscaPrecoF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    setObjectName(QStringLiteral("cadBuscaPrecoF"));
    SetCaption(QStringLiteral("Busca Preço"));
    SetClientSize(1280, 760);
    SetKeyPreview(true);
    SetWindowState(wsMaximized);
    PriceCheckStation = dadosF && dadosF->PriceCheckExport;
    CreateComponents();
    Wire();
    DoCreate();
}

TcadBuscaPrecoF::~TcadBuscaPrecoF()
{
    // Stopped first so that no tick can start a new idle cycle while the form is being torn down.
    Timer1->SetEnabled(false);
    // The query is created on the database, not with the form as owner like the controls, so it is
    // deleted here.
    delete qryConsultaProduto;
}

void TcadBuscaPrecoF::CreateComponents()
{
    qryConsultaProduto = new TQuery(db_);
    Panel1 = new TPanel(this);
    Panel1->SetName(QStringLiteral("Panel1"));
    Panel1->SetAlign(alTop);
    Panel1->SetBounds(0, 0, 1280, 200);
    QWidget* p1 = Panel1->Widget();
    Label3 = new TLabel(p1);
    Label3->SetCaption(QStringLiteral("Código de Barras"));
    Label3->SetBounds(10, 8, 300, 24);
    Label3->Font().SetSize(14);
    suiEdit1 = new TEdit(p1);
    suiEdit1->SetName(QStringLiteral("suiEdit1"));
    suiEdit1->SetBounds(10, 36, 560, 70);
    suiEdit1->Font().SetSize(36);
    suiEdit1->Font().SetStyle({fsBold});
    // Builds one button of the row; just the name, the caption and the left edge differ.
    auto button = [p1](TButton*& b, const char* name, const QString& caption, int x) {
        b = vcl::Make<TButton>(p1, QLatin1String(name), caption, {x, 116, 180, 36});
    };
    button(btnEtiqueta, "btnEtiqueta", QStringLiteral("ETIQUETA"), 10);
    button(btnOferta, "btnOferta", QStringLiteral("IMPRIMIR OFERTA"), 200);
    button(btnMeiaFolha, "btnMeiaFolha", QStringLiteral("OFERTA MEIA FOLHA"), 390);
    PopupMenu1 = new TPopupMenu(this);
    EtiquetaCUPOM1 = PopupMenu1->Add(QStringLiteral("Etiqueta CUPOM"));
    // The coupon label has no button of its own and is reached through this button's context menu.
    btnEtiqueta->SetPopupMenu(PopupMenu1);
    chkAutomatico = new TCheckBox(p1);
    chkAutomatico->SetName(QStringLiteral("chkAutomatico"));
    chkAutomatico->SetCaption(QStringLiteral("Imprimir etiqueta &automaticamente"));
    chkAutomatico->SetBounds(10, 160, 280, 24);
    chkColorido = new TCheckBox(p1);
    chkColorido->SetName(QStringLiteral("chkColorido"));
    chkColorido->SetCaption(QStringLiteral("Imprimir &Colorido"));
    chkColorido->SetBounds(300, 160, 200, 24);
    Image1 = new TImage(p1);
    Image1->SetName(QStringLiteral("Image1"));
    Image1->SetBounds(1000, 4, 270, 190);
    lblNaoCadastrado = new TLabel(p1);
    lblNaoCadastrado->SetName(QStringLiteral("lblNaoCadastrado"));
    lblNaoCadastrado->SetCaption(QStringLiteral("PRODUTO NÃO CADASTRADO"));
    lblNaoCadastrado->SetBounds(590, 50, 400, 40);
    lblNaoCadastrado->Font().SetSize(20);
    lblNaoCadastrado->Font().SetStyle({fsBold});
    lblNaoCadastrado->Font().SetColor(clRed);
    lblNaoCadastrado->SetVisible(false);
    lblPasse = new TLabel(p1);
    lblPasse->SetName(QStringLiteral("lblPasse"));
    lblPasse->SetCaption(QStringLiteral("PASSE O PRODUTO NO LEITOR   >>>>"));
    lblPasse->SetBounds(10, 150, 700, 40);
    lblPasse->Font().SetSize(22);
    lblPasse->Font().SetStyle({fsBold});
    lblPasse->SetVisible(false);

    Panel2 = new TPanel(this);
    Panel2->SetName(QStringLiteral("Panel2"));
    Panel2->SetAlign(alTop);
    Panel2->SetBounds(0, 200, 1280, 226);
    Panel2->SetColor(clRed);
    Label4 = new TMemo(Panel2->Widget());
    Label4->SetName(QStringLiteral("Label4"));
    Label4->SetReadOnly(true);
    Label4->SetBounds(4, 4, 1270, 80);
    Label4->Font().SetSize(28);
    Label4->Font().SetStyle({fsBold});
    Label4->Font().SetColor(clWhite);
    Label4->SetColor(clRed);
    for (int i = 0; i < 10; ++i) {
        Memos[i] = new TMemo(Panel2->Widget());
        Memos[i]->SetName(QStringLiteral("Memo%1").arg(i + 1));
        Memos[i]->SetReadOnly(true);
        // A step of 127 with a width of 125 leaves 2 pixels between memos; the tenth starts at
        // 1147 and ends at 1272, inside the 1280 panel.
        Memos[i]->SetBounds(4 + i * 127, 88, 125, 134);
        Memos[i]->Font().SetSize(11);
        Memos[i]->Font().SetColor(clWhite);
        Memos[i]->SetColor(clRed);
    }
    Label1 = new TLabel(this);
    Label1->SetName(QStringLiteral("Label1"));
    Label1->SetBounds(10, 440, 1260, 110);
    Label1->Font().SetSize(54);
    Label1->Font().SetStyle({fsBold});
    Label2 = new TLabel(this);
    Label2->SetName(QStringLiteral("Label2"));
    Label2->SetBounds(10, 560, 1260, 110);
    Label2->Font().SetSize(54);
    Label2->Font().SetStyle({fsBold});
    Label2->Font().SetColor(clRed);

    Timer1 = new TTimer(this);
    Timer1->SetName(QStringLiteral("Timer1"));
    // Stays off until FormShow or Pesquisa starts it; on an attended station neither does.
    Timer1->SetEnabled(false);
    Timer1->SetInterval(1);
}

void TcadBuscaPrecoF::Wire()
{
    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    OnKeyPress = [this](TObject* s, QChar& k) { FormKeyPress(s, k); };
    suiEdit1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiEdit1KeyDown(s, k, sh); };
    // OpenKiosk clears this shared flag once the form closes, so it is set again whenever the edit
    // receives the focus.
    suiEdit1->OnEnter = [](TObject*) {
        if (dadosF) dadosF->KeepEnterKey = true;
    };
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
    btnEtiqueta->OnClick = [this](TObject* s) { btnEtiquetaClick(s); };
    EtiquetaCUPOM1->OnClick = [this](TObject* s) { EtiquetaCUPOM1Click(s); };
    btnOferta->OnClick = [this](TObject* s) { btnOfertaClick(s); };
    btnMeiaFolha->OnClick = [this](TObject* s) { btnMeiaFolhaClick(s); };
    // A click on a box would keep the focus there, and the next barcode read would miss the edit.
    for (TCheckBox* c : {chkAutomatico, chkColorido}) c->OnClick = [this](TObject*) { suiEdit1->SetFocus(); };
}

// Gives an empty text when the company query is closed or lacks the column. For Pesquisa that
// means no "MERCADO" rule and no added zero.
QString TcadBuscaPrecoF::Company(const QString& column) const
{
    if (!dadosF || !dadosF->qryEmpresa->Active()) return QString();
    TField* f = dadosF->qryEmpresa->FindField(column);
    return f ? f->AsString() : QString();
}

void TcadBuscaPrecoF::FormShow(TObject*)
{
    if (dadosF) dadosF->KeepEnterKey = true;
    if (PriceCheckStation) {
        // An unattended kiosk only shows prices.
        lblPasse->SetVisible(true);
        Panel2->SetVisible(false);
        // The list type is spelled out because it mixes buttons with a check box, from which no
        // common type can be deduced.
        for (TControl* c : std::initializer_list<TControl*>{btnEtiqueta, btnOferta, btnMeiaFolha, chkAutomatico})
            c->SetVisible(false);
        suiEdit1->SetFocus();
        // The idle screen is modal, so it is started by a timer tick and not from here; that lets
        // FormShow finish first.
        Timer1->SetInterval(1);
        Timer1->SetEnabled(true);
    } else {
        Panel1->SetBounds(0, 0, Panel1->Width(), 200);
        suiEdit1->SetFocus();
    }
}

void TcadBuscaPrecoF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_ESCAPE) {
        Key = 0;
        Close();
    }
}

void TcadBuscaPrecoF::FormKeyPress(TObject*, QChar& Key)
{
    const QChar k = Key.toUpper();
    // The space bar opens the product search in suiEdit1KeyDown; dropping its character here keeps
    // a blank out of the barcode.
    if (k == QLatin1Char(' ')) {
        Key = QChar();
        return;
    }
    if (k != QLatin1Char('E') && k != QLatin1Char('I') && k != QLatin1Char('M')) return;
    // The shortcut letter is swallowed before the station test, so on a price-check station it
    // neither prints nor reaches the edit.
    Key = QChar();
    if (PriceCheckStation) return;
    if (k == QLatin1Char('E')) btnEtiqueta->Click();
    else if (k == QLatin1Char('I')) btnOferta->Click();
    else btnMeiaFolha->Click();
}

void TcadBuscaPrecoF::suiEdit1KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_RETURN) {
        Key = 0;
        lblNaoCadastrado->SetVisible(false);
        // Must come before the label, which prints from the query and the captions that Pesquisa
        // fills. A product that is not found leaves the query closed or empty, and
        // btnEtiquetaClick then prints nothing.
        Pesquisa();
        if (chkAutomatico->Checked() && !PriceCheckStation) btnEtiqueta->Click();
        // With the text selected, the next read replaces it instead of being appended.
        suiEdit1->SelectAll();
    } else if (Key == VK_SPACE) {
        Key = 0;
        if (PriceCheckStation) return;
        // The value "N" bars this user from the product search; with no active user query the
        // search is open.
        if (dadosF && dadosF->qryUsuarios->Active() &&
            dadosF->qryUsuarios->FieldByName(QStringLiteral("USUARIOS_BUSCAPDV"))->AsString() == QLatin1String("N")) {
            MessageDlg(QStringLiteral("Bloqueado!"), mtError, {mbOK});
            suiEdit1->SetText(QString());
            return;
        }
        TConsultaPrecoF search(nullptr);
        search.PriceCheckMode = true;
        search.ShowModal();
        // Closing the search without a choice leaves the edit and the displayed prices as they
        // were.
        if (!search.ProductChosen) return;
        // The barcode is preferred, and the product code stands in for products without one.
        suiEdit1->SetText(search.ChosenBarcode.isEmpty() ? search.ChosenCode : search.ChosenBarcode);
        lblNaoCadastrado->SetVisible(false);
        Pesquisa();
        if (chkAutomatico->Checked()) btnEtiqueta->Click();
        suiEdit1->SelectAll();
    }
}

void TcadBuscaPrecoF::Timer1Timer(TObject*)
{
    // Must be off before ShowModal, whose event loop would let the timer fire again and open a
    // second idle screen on top of the first.
    Timer1->SetEnabled(false);
    suiEdit1->SetText(QString());
    Label4->SetText(QString());
    Label1->SetCaption(QString());
    Label2->SetCaption(QString());
    // The name is now empty, so the one-line layout is restored.
    NameHeight(false);
    TcadTelaDescancoBuscaPrecoF idle(this);
    idle.ShowModal();
    // Leaving the idle screen without a read ends the loop here, with the timer off and the form
    // in view. After a read, Pesquisa starts the timer again once it has shown a price or found no
    // product.
    if (!idle.Scanned) return;
    suiEdit1->SetText(idle.Edit1->Text());
    lblNaoCadastrado->SetVisible(false);
    Pesquisa();
    suiEdit1->SelectAll();
}

// Switches between two fixed layouts that must change together. The taller name adds 55 pixels,
// and the memos and the panel's bottom edge move by the same 55: memos from 88 to 143, panel from
// 226 to 281. A gap of 4 pixels remains under the name and under the memos.
void TcadBuscaPrecoF::NameHeight(bool twoLines)
{
    Label4->SetBounds(Label4->Left(), Label4->Top(), Label4->Width(), twoLines ? 135 : 80);
    for (TMemo* m : Memos) m->SetBounds(m->Left(), twoLines ? 143 : 88, m->Width(), m->Height());
    Panel2->SetBounds(Panel2->Left(), Panel2->Top(), Panel2->Width(), twoLines ? 281 : 226);
}

// Rebuilds and opens the product query. The condition must contain :pBarras, since the value is
// bound to that name. The result can be empty even for an existing product, because ProductSql
// accepts just those with status "ATIVO".
bool TcadBuscaPrecoF::OpenWith(const QStringList& condition, const QString& value)
{
    qryConsultaProduto->Close();
    qryConsultaProduto->SQL.Clear();
    for (const QString& line : ProductSql(condition)) qryConsultaProduto->SQL.Add(line);
    qryConsultaProduto->ParamByName(QStringLiteral("pBarras")).SetAsString(value);
    qryConsultaProduto->Open();
    return !qryConsultaProduto->IsEmpty();
}

void TcadBuscaPrecoF::ShowPrices(const QString& first, const QString& second)
{
    // The second text decides EffectivePrice, so the table follows the promotion: with 10.00 and
    // 8.00, the line for 2 units shows 16.00.
    const TCaptions c = Captions({first, second});
    Label1->SetCaption(c.Label1);
    Label2->SetCaption(c.Label2);
    EffectivePrice = c.Effective;
    const QStringList table = QuantityTable(EffectivePrice);
    for (int i = 0; i < 10; ++i) Memos[i]->SetText(MemoText(table, i));
}

// Searches, prices and displays in one pass. The text as read is kept in T because the edit is
// rewritten on the way, while the lookup, the label price and the final code all need the full
// label.
void TcadBuscaPrecoF::Pesquisa()
{
    const QString T = suiEdit1->Text();
    qryConsultaProduto->Close();
    // Clears what the previous product left; a stale box flag or price table would choose the
    // wrong promotion and print the wrong kind of label.
    BoxBarcode = false;
    ChosenPriceTable = -1;
    Label1->SetCaption(QStringLiteral("0,00"));
    Label2->SetCaption(QStringLiteral("0,00"));
    ProductByCode::TLabelRule rule;
    rule.LineOfBusiness = Company(QStringLiteral("EMPRESA_RAMOATIVIDADE"));
    rule.ZeroRight = Company(QStringLiteral("ZERODIREITA_BALANCA")) == QLatin1String("S");
    // Changes just what the edit shows; the lookup below gets the full label and the same rule.
    if (IsScaleLabel(T, rule.LineOfBusiness)) suiEdit1->SetText(ScaleSearchCode(T, rule.ZeroRight));
    const ProductByCode::TMatch match = ProductByCode::Find(*db_, T, ProductByCode::TMode::PriceCheck, rule);
    const bool scale = match.By == ProductByCode::TMatchedBy::Label;
    BoxBarcode = match.By == ProductByCode::TMatchedBy::BoxBarcode;
    // The lookup supplies a product number, and the full row is then read by it. When there is no
    // match, OpenWith is not called and the query stays closed.
    const bool found = match.Found() &&
                       OpenWith({QStringLiteral("and produtos.cod_produto=:pBarras")}, QString::number(match.Product));
    if (!found) {
        // The full-screen warning, when there is one, stands instead of the label.
        const bool warned = PrincipalScreens::Available(kWarning) && principalF;
        if (warned) {
            // Opening a screen by name passes just the main window, so the text travels in the
            // shared record and must be set first.
            cadBuscaPrecoHooks::HandOver().WarningText = QStringLiteral("PRODUTO NÃO CASTRADO");
            PrincipalScreens::Open(kWarning, *principalF);
        }
        lblNaoCadastrado->SetVisible(!warned);
        if (PriceCheckStation) {
            // A 1 ms tick takes the station back to its idle screen; Timer1Timer clears the old
            // texts, so that is not done here.
            Timer1->SetInterval(1);
            Timer1->SetEnabled(true);
            return;
        }
        Label4->SetText(QString());
        // Also sets EffectivePrice and the quantity table to zero, so nothing of the last product
        // remains on view.
        ShowPrices(FuncoesU::MoneyText(0), FuncoesU::MoneyText(0));
        return;
    }
    auto f = [this](const char* name) { return qryConsultaProduto->FieldByName(QLatin1String(name)); };
    const bool bulk = f("UNIDADE")->AsString() == QLatin1String("BL");
    QString name = f("NOME_PRODUTO")->AsString();
    double price;
    if (f("VALOR_FIXO")->AsString() == QLatin1String("N")) {
        // Without a fixed price, the sale price is cost plus margin: CUSTO 10 with PC_LUCRO 35
        // gives 13.50. This branch does not consult price tables.
        price = rtl::RoundCents(f("CUSTO")->AsFloat() + f("CUSTO")->AsFloat() * f("PC_LUCRO")->AsFloat() / 100.0);
    } else {
        price = f("VL_VENDA")->AsFloat();
        const int tables =
            db_->QueryValue(QStringLiteral("select count(0) from cad_preco where cad_preco.cod_produto=?"),
                            {f("COD_PRODUTO")->AsInteger()})
                .toInt();
        // Without the chooser a product with tables is shown at its own price.
        if (tables > 0 && PrincipalScreens::Available(kTableChooser) && principalF) {
            cadBuscaPrecoHooks::THandOver& h = cadBuscaPrecoHooks::HandOver();
            // Puts ChosenTable back to -1; a table chosen for an earlier product would otherwise
            // count as this one's if the chooser closes without a choice.
            h = {};
            h.ProductCode = f("COD_PRODUTO")->AsInteger();
            PrincipalScreens::Open(kTableChooser, *principalF);
            if (h.ChosenTable < 0) {
                suiEdit1->SetText(QString());
                return;
            }
            price = h.TablePrice;
            ChosenPriceTable = h.ChosenTable;
            // The table's description joins the name, and so also appears on the labels printed
            // from Label4.
            name = f("NOME_PRODUTO")->AsString() + QStringLiteral(" - ") + h.TableDescription;
        }
    }
    Label4->SetText(name);
    const QFontMetrics metrics(Label4->Widget()->font());
    // Measured in the control's real font, with 12 pixels held back: at the width of 1270, a name
    // wider than 1258 gets the two-line layout.
    NameHeight(metrics.horizontalAdvance(name) > Label4->Width() - 12);
    QString first = FuncoesU::MoneyText(price);
    // For a box barcode the wholesale price replaces whichever price was found above, including
    // one from a price table.
    if (BoxBarcode) first = FormatFloat(QStringLiteral("#########0.00"), f("PROD_VLVENDA_ATACADO")->AsFloat());
    if (scale) {
        // Products in unit "BL" take the price written in the label; other scale products keep
        // their registered price.
        if (bulk) first = FuncoesU::MoneyText(ScaleLabelPrice(T));
        // Label 2012345012990 leaves 012345 in the edit: the leading 2, the price and the last
        // digit go. The printed label uses this text as its code.
        suiEdit1->SetText(Copy(T, 2, 6));
    }
    // A box barcode without a wholesale quantity and price falls back to the ordinary promotion.
    const bool boxPromotion =
        BoxBarcode && f("PROD_QT_ATACADO")->AsInteger() > 0 && f("PROD_VLVENDA_ATACADO")->AsFloat() > 0;
    TQuery promo(db_);
    for (const QString& line : PromotionSql(boxPromotion, ChosenPriceTable >= 0)) promo.SQL.Add(line);
    promo.ParamByName(QStringLiteral("pProduto")).SetAsInteger(f("COD_PRODUTO")->AsInteger());
    promo.ParamByName(QStringLiteral("pData")).SetAsDate(Date());
    promo.ParamByName(QStringLiteral("pDep")).SetAsInteger(dadosF ? dadosF->StationDepartment : 0);
    if (ChosenPriceTable >= 0) promo.ParamByName(QStringLiteral("pPreco")).SetAsInteger(ChosenPriceTable);
    promo.Open();
    // No row gives 0, which ApplyPromotion takes as no promotion.
    const double promotion = promo.IsEmpty() ? 0.0 : promo.FieldByName(QStringLiteral("PROMOCAO_VALOR"))->AsFloat();
    const TPrices prices = ApplyPromotion(StrToFloat(first), promotion, boxPromotion);
    ShowPrices(prices.First, prices.Second);
    if (PriceCheckStation) {
        // The price stays in view for 5 seconds before Timer1Timer clears it and shows the idle
        // screen.
        Timer1->SetInterval(5000);
        Timer1->SetEnabled(true);
    }
}

// ---- Prints ---------------------------------------------------------------------------------

void TcadBuscaPrecoF::btnEtiquetaClick(TObject*)
{
    // Before the first search, and after one that found nothing, there is no product to print.
    if (!qryConsultaProduto->Active() || qryConsultaProduto->IsEmpty()) return;
    auto f = [this](const char* name) { return qryConsultaProduto->FieldByName(QLatin1String(name)); };
    const int quantity = f("PROD_QT_ATACADO")->AsInteger();
    // The wholesale price is for the whole box: 24.00 for 12 units gives 2.00 each. A quantity of
    // 0 gives 0 and avoids the division.
    const double wholesaleUnit = quantity > 0 ? f("PROD_VLVENDA_ATACADO")->AsFloat() / quantity : 0.0;
    // The price comes from the first caption, so the label carries the normal price even while a
    // promotion is shown.
    FuncoesU::PrintProductLabels(Company(QStringLiteral("NOME_ETIQUETA")), Label4->Text(), suiEdit1->Text(),
                                 suiEdit1->Text(), f("UNIDADE")->AsString(), Currency(quantity),
                                 Currency(FirstLinePrice(Label1->Caption())), Currency(wholesaleUnit),
                                 f("VALIDADE")->AsInteger(), chkAutomatico->Checked());
}

void TcadBuscaPrecoF::EtiquetaCUPOM1Click(TObject*)
{
    if (!qryConsultaProduto->Active() || qryConsultaProduto->IsEmpty()) return;
    TcadEtiquetaGondolaF label(this);
    label.Copies = 1;
    // The prefix marks the price as that of a box, not of a single unit.
    label.ProductName = (BoxBarcode ? QStringLiteral("CAIXA ") : QString()) + Label4->Text();
    label.PriceText = FormatFloat(QStringLiteral("###,###,##0.00"), FirstLinePrice(Label1->Caption()));
    label.ShowModal();
}

// Serves both poster buttons, which differ just in the page size. Cancelling the message prompt
// prints nothing.
void TcadBuscaPrecoF::Poster(bool halfPage)
{
    if (!qryConsultaProduto->Active() || qryConsultaProduto->IsEmpty()) return;
    QString text = QStringLiteral("OFERTA");
    if (!InputQuery(QStringLiteral("Oferta"), QStringLiteral("Mensagem"), text)) return;
    FuncoesU::PrintPromotionPoster(halfPage, BoxBarcode, chkColorido->Checked(),
                                   qryConsultaProduto->FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger(), text);
}

void TcadBuscaPrecoF::btnOfertaClick(TObject*) { Poster(false); }
void TcadBuscaPrecoF::btnMeiaFolhaClick(TObject*) { Poster(true); }

// ---- Registration ---------------------------------------------------------------------------

namespace cadBuscaPreco {

void OpenKiosk()
{
    // The point of sale marks its modal child while the kiosk is open.
    const std::shared_ptr<void> mark = PointOfSaleOpen::MarkDialog();
    // Declared after the mark, so the form is destroyed first and the mark is held until it is
    // gone.
    TcadBuscaPrecoF form(nullptr);
    const QString image = dadosF && dadosF->qryEmpresa->Active()
                              ? dadosF->qryEmpresa->FieldByName(QStringLiteral("IMAGEM_INICIAL"))->AsString()
                              : QString();
    // An empty setting or a missing file leaves the picture blank, and the kiosk still opens.
    if (!image.isEmpty() && QFileInfo::exists(win::MapPath(image)))
        form.Image1->Picture().LoadFromFile(win::MapPath(image));
    form.ShowModal();
    // The form sets this shared flag when it is shown and when its edit gains the focus; clearing
    // it here keeps it from staying on in the screens that follow.
    if (dadosF) dadosF->KeepEnterKey = false;
}

void RegisterScreens()
{
    // Stores a function, not a form, so every opening builds a fresh kiosk that reads the station
    // setting and the picture again.
    PrincipalScreens::Register(QStringLiteral("TcadBuscaPrecoF"), [](TprincipalF&) { OpenKiosk(); });
}

} // namespace cadBuscaPreco
