// The item cancellation screen: its list, the four modes, the quantity panel, the menu and the
// cancellation receipt at closing.

#include "pos/cadCancelaItemMercadoU.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/print/Printers.h"
#include "platform/print/ReceiptPrinter.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "pos/PointOfSaleOpen.h"
#include "pos/cadImprimeFichaU.h"

#include <QFile>

#include <cmath>

namespace CancelRules = cadCancelaItemMercadoRules;
using rtl::Currency;

namespace cadCancelaItemMercado {
// One shared request, filled before the screen is opened and emptied by the function in
// RegisterScreens once its flags are copied. Opened is the answer left for the caller.
TOpen& Request()
{
    static TOpen r;
    return r;
}
TBuilder& Builder()
{
    static TBuilder b;
    return b;
}
// Hands over the request and empties it in one step, so a second call gets a blank one and an old
// item cannot be altered by mistake.
TBuilder TakeBuilder()
{
    const TBuilder asked = Builder();
    Builder() = {};
    return asked;
}
} // namespace cadCancelaItemMercado

namespace {

template <class C> C* MakeCancelItem(QWidget* parent, const char* name)
{
    C* c = new C(parent);
    c->SetName(QString::fromLatin1(name));
    return c;
}

const QString kCancelTicketScreen = QStringLiteral("TcadImprimeFichaF");

// "NENHUMA" is the stored word for no printer, compared without regard to case or surrounding
// blanks; an empty name counts the same.
bool TicketPrinterNamed(const QString& printer)
{
    return !printer.trimmed().isEmpty() && printer.trimmed().toUpper() != QLatin1String("NENHUMA");
}

} // namespace

TcadCancelaItemMercadoF::TcadCancelaItemMercadoF(QWidget* owner, TDatabase* db) : TForm(owner), Banco(db)
{
    setObjectName(QStringLiteral("cadCancelaItemMercadoF"));
    SetCaption(QStringLiteral("Cancelamento de Item"));
    SetClientSize(980, 560);
    SetPosition(poScreenCenter);
    // With key preview the form receives keys before the focused control, which lets Escape close
    // the screen from inside the grid.
    SetKeyPreview(true);

    qryItens = new TQuery(Banco);
    dsItens = new TDataSource();
    dsItens->SetDataSet(qryItens);
    suiDBGrid4 = MakeCancelItem<TDBGrid>(this, "suiDBGrid4");
    suiDBGrid4->SetBounds(8, 8, 964, 420);
    suiDBGrid4->SetDataSource(dsItens);
    // Turns off the grid's own painting, so the cells appear through OnDrawColumnCell and
    // DrawCell.
    suiDBGrid4->SetDefaultDrawing(false);
    suiButton1 = MakeCancelItem<TButton>(this, "suiButton1");
    suiButton1->SetBounds(8, 436, 200, 44);
    suiButton1->SetCaption(CancelRules::ButtonCaption(CancelRules::TMode::Cancel));
    Label2 = MakeCancelItem<TLabel>(this, "Label2");
    Label2->SetCaption(QStringLiteral("OBS: Botão direito para mais opções"));
    Label2->SetBounds(220, 440, 300, 18);
    // Each entry holds the address of a member pointer, so the loop below can create the panel and
    // store it in that member. The colours must match those of LineLook, or the legend would
    // explain colours the grid does not show.
    const struct {
        TPanel** Panel;
        const char* Name;
        const char* Caption;
        TColor Color, Font;
        int Left;
    } legend[] = {{&Panel3, "Panel3", "Itens Cancelados", clWhite, clRed, 560},
                  {&Panel4, "Panel4", "Itens Impressos", clWhite, clGreen, 700},
                  {&Panel5, "Panel5", "Itens Pagos", TColor(9174884), clBlack, 840}};
    for (const auto& l : legend) {
        *l.Panel = MakeCancelItem<TPanel>(this, l.Name);
        (*l.Panel)->SetCaption(QString::fromUtf8(l.Caption));
        (*l.Panel)->SetColor(l.Color);
        (*l.Panel)->Font().SetColor(l.Font);
        (*l.Panel)->SetBounds(l.Left, 440, 132, 24);
    }

    Panel2 = MakeCancelItem<TPanel>(this, "Panel2");
    Panel2->SetBounds(330, 150, 320, 170);
    // Stays hidden until CancelaItem shows it on a touch station. Its visibility also decides
    // whether Escape may close the form.
    Panel2->SetVisible(false);
    Label1 = MakeCancelItem<TLabel>(Panel2, "Label1");
    Label1->SetCaption(QStringLiteral("Qtde. Cancelada"));
    Label1->SetBounds(10, 8, 300, 22);
    FlatEdit1 = MakeCancelItem<TFlatEdit>(Panel2, "FlatEdit1");
    FlatEdit1->SetMirav_Tipo(Tmiravtipo::Numero);
    FlatEdit1->SetBounds(90, 36, 140, 44);
    FlatEdit1->Font().SetSize(18);
    FlatEdit1->SetText(QStringLiteral("1"));
    btnMenos = MakeCancelItem<TButton>(Panel2, "btnMenos");
    btnMenos->SetCaption(QStringLiteral("-1"));
    btnMenos->SetBounds(10, 36, 70, 44);
    btnMais = MakeCancelItem<TButton>(Panel2, "btnMais");
    btnMais->SetCaption(QStringLiteral("+1"));
    btnMais->SetBounds(240, 36, 70, 44);
    btnFechar = MakeCancelItem<TButton>(Panel2, "btnFechar");
    btnFechar->SetCaption(QStringLiteral("X"));
    btnFechar->SetBounds(10, 100, 140, 50);
    btnOK = MakeCancelItem<TButton>(Panel2, "btnOK");
    btnOK->SetCaption(QStringLiteral("OK"));
    btnOK->SetBounds(170, 100, 140, 50);

    // Never shown: it collects the receipt lines of the cancellations made while the screen is
    // open, and FormClose prints them together.
    Memo1 = MakeCancelItem<TMemo>(this, "Memo1");
    Memo1->SetVisible(false);
    timerclose = new TTimer(this);
    timerclose->SetName(QStringLiteral("timerclose"));
    timerclose->SetInterval(10);
    // Off by default; FormShow starts it in the automatic print mode.
    timerclose->SetEnabled(false);

    PopupMenu1 = new TPopupMenu(this);
    ImprimirItem1 = PopupMenu1->Add(QStringLiteral("Imprimir &Item"));
    ImprimirItem1->SetShortCut(ShortCut('I', TShiftState() << ssCtrl));
    AlterarItem1 = PopupMenu1->Add(QStringLiteral("&Alterar Item"));
    AlterarItem1->SetShortCut(ShortCut('A', TShiftState() << ssCtrl));
    MarcarNaoImpresso1 = PopupMenu1->Add(QStringLiteral("Marcar Item Como &Não Impresso"));
    MarcarNaoImpresso1->SetShortCut(ShortCut('N', TShiftState() << ssCtrl));
    MarcarTodos1 = PopupMenu1->Add(QStringLiteral("Marcar &Todos Como Não Impresso"));
    MarcarTodos1->SetShortCut(ShortCut('T', TShiftState() << ssCtrl));
    CancelarItem1 = PopupMenu1->Add(QStringLiteral("&Cancelar Item"));
    CancelarItem1->SetShortCut(ShortCut(VK_DELETE));
    suiDBGrid4->SetPopupMenu(PopupMenu1);
    // Wire assigns handlers through the pointers set above, so it has to come after the last
    // control and menu item is created.
    Wire();
    DoCreate();
}

TcadCancelaItemMercadoF::~TcadCancelaItemMercadoF()
{
    // The data source points at the query, so it goes first.
    delete dsItens;
    delete qryItens;
}

void TcadCancelaItemMercadoF::Wire()
{
    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        // While the quantity panel is open Escape does nothing here, so the form cannot close over
        // a half-made cancellation. Setting key to 0 marks the key as handled.
        if (key == VK_ESCAPE && !Panel2->Visible()) {
            key = 0;
            Close();
        }
    };
    suiButton1->OnClick = [this](TObject* s) { suiButton1Click(s); };
    btnMenos->OnClick = [this](TObject* s) { btnMenosClick(s); };
    btnMais->OnClick = [this](TObject* s) { btnMaisClick(s); };
    btnFechar->OnClick = [this](TObject* s) { btnFecharClick(s); };
    btnOK->OnClick = [this](TObject* s) { btnOKClick(s); };
    timerclose->OnTimer = [this](TObject* s) { timercloseTimer(s); };
    ImprimirItem1->OnClick = [this](TObject* s) { ImprimirItem1Click(s); };
    AlterarItem1->OnClick = [this](TObject* s) { AlterarItem1Click(s); };
    MarcarNaoImpresso1->OnClick = [this](TObject* s) { MarcarNaoImpresso1Click(s); };
    MarcarTodos1->OnClick = [this](TObject* s) { MarcarTodos1Click(s); };
    CancelarItem1->OnClick = [this](TObject* s) { CancelarItem1Click(s); };
    PopupMenu1->OnPopup = [this](TObject*) { AtualizaBotao(); };
    // A null field means the record or the whole data set changed, not a single value. Only then
    // can the button's state differ, so edits within a row are skipped.
    dsItens->OnDataChange = [this](TDataSource*, TField* field) {
        if (!field) AtualizaBotao();
    };
    suiDBGrid4->OnDblClick = [this](TObject*) {
        if (Mode() != CancelRules::TMode::Discount) suiButton1Click(this);
    };
    // On a touch station one tap on a line starts its cancellation; the other modes need a double
    // click, Enter or the button.
    suiDBGrid4->OnCellClick = [this](TColumn*) {
        if (Touch() && Mode() == CancelRules::TMode::Cancel) suiButton1Click(this);
    };
    suiDBGrid4->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        if (key != VK_RETURN) return;
        key = 0;
        // In discount mode Enter stores the row and moves down, so discounts can be typed line
        // after line. Post runs ItensAfterPost, which writes to the database before the cursor
        // moves.
        if (Mode() == CancelRules::TMode::Discount) {
            if (qryItens->State() == dsEdit) qryItens->Post();
            qryItens->Next();
        } else {
            suiButton1Click(this);
        }
    };
    suiDBGrid4->OnDrawColumnCell = [this](TObject*, const TRect& rect, int, TColumn* column, TGridDrawState state) {
        if (column) DrawCell(rect, column->Index(), state);
    };
    // Keeps the discount as it was before typing. ItensAfterPost passes it to PostDiscount, which
    // needs it to move the sale's totals by the change alone.
    qryItens->BeforeEdit = [this](TDataSet*) {
        discountBefore_ = Currency(qryItens->FieldByName(QStringLiteral("DESCONTO"))->AsFloat());
    };
    qryItens->AfterPost = [this](TDataSet*) { ItensAfterPost(); };
    // The grid would otherwise open a new row when moving past the last line. EAbort stops that
    // without an error message.
    qryItens->BeforeInsert = [](TDataSet*) { throw rtl::EAbort(); };
}

// ---- Settings ---------------------------------------------------------------------------------

QString TcadCancelaItemMercadoF::Station(const QString& column) const
{
    // A missing data module, a closed or empty table and an unknown column all give an empty
    // string. The "S" tests built on this then read as no, and toInt reads as 0.
    if (!dadosF || !dadosF->qryECF->Active() || dadosF->qryECF->IsEmpty()) return QString();
    TField* f = dadosF->qryECF->FindField(column);
    return f ? f->AsString() : QString();
}

QString TcadCancelaItemMercadoF::Empresa(const QString& column) const
{
    if (!dadosF || !dadosF->qryEmpresa->Active() || dadosF->qryEmpresa->IsEmpty()) return QString();
    TField* f = dadosF->qryEmpresa->FindField(column);
    return f ? f->AsString() : QString();
}

bool TcadCancelaItemMercadoF::Touch() const { return Station(QStringLiteral("ECF_TOUCH")) == QLatin1String("S"); }

bool TcadCancelaItemMercadoF::Right(const QString& column) const
{
    // Without a logged user's row, or with an unknown column, the right is denied.
    if (!dadosF || !dadosF->qryUsuarios->Active() || dadosF->qryUsuarios->IsEmpty()) return false;
    TField* f = dadosF->qryUsuarios->FindField(column);
    return f && f->AsString() == QLatin1String("S");
}

bool TcadCancelaItemMercadoF::Authorised(const QString& permission, const QString& reason)
{
    // No authoriser is left over from an earlier keypad: it would be stored with the line.
    if (dadosF) dadosF->AuthorisingUserCode = 0;
    if (Right(permission)) return true;
    // The keypad returns true when it refuses, hence the negation; with no keypad installed the
    // answer is no. When another user approves, AuthorisingUserCode is what Cancela later stores
    // with the line.
    return PrincipalHooks::Keypad() && !PrincipalHooks::Keypad()(permission, reason);
}

CancelRules::TMode TcadCancelaItemMercadoF::Mode() const
{
    // ReprintMode outranks DiscountMode, and AutoPrintMode counts only together with it:
    // AutoPrintMode alone still gives Cancel.
    if (ReprintMode) return AutoPrintMode ? CancelRules::TMode::AutoPrint : CancelRules::TMode::Reprint;
    return DiscountMode ? CancelRules::TMode::Discount : CancelRules::TMode::Cancel;
}

int TcadCancelaItemMercadoF::CurrentItem() const
{
    // 0 stands for no line, and callers test for it before acting. The write functions read item 0
    // differently, as every line of the sale, so it must not reach them by accident.
    if (!qryItens->Active() || qryItens->IsEmpty()) return 0;
    return qryItens->FieldByName(QStringLiteral("COD_VENDAITEM"))->AsInteger();
}

bool TcadCancelaItemMercadoF::CurrentCancelled() const
{
    // An empty QTDECANCELADA is a line never cancelled.
    return qryItens->Active() && !qryItens->IsEmpty() &&
           qryItens->FieldByName(QStringLiteral("QTDECANCELADA"))->AsFloat() > 0;
}

// ---- Show and list ------------------------------------------------------------------------------

void TcadCancelaItemMercadoF::FormShow(TObject*)
{
    suiButton1->SetCaption(CancelRules::ButtonCaption(Mode()));
    if (DiscountMode) suiButton1->SetEnabled(false);
    // The automatic run loads nothing here. Its work waits for the timer, so that it starts, and
    // the form closes, after the show handler has returned.
    if (Mode() == CancelRules::TMode::AutoPrint) {
        timerclose->SetEnabled(true);
        return;
    }
    AbreLista(0);
    if (Mode() == CancelRules::TMode::Cancel) {
        const bool allowed = Right(QStringLiteral("USUARIOS_MERC_CANCELARITEM"));
        // Yellow and red show that the user lacks the right, but the button still works:
        // Authorised then asks for another user on the keypad.
        suiButton1->SetColor(allowed ? clBtnFace : clYellow);
        suiButton1->Font().SetColor(allowed ? clBlack : clRed);
    }
    suiDBGrid4->SetFocus();
}

// Reopens the list for the current mode and returns to the line `item`; 0 leaves the cursor on the
// first row. It ends in AtualizaBotao, which closes the screen when the list comes back empty, so
// a caller must be ready for a form no longer visible.
void TcadCancelaItemMercadoF::AbreLista(int item)
{
    const bool print = ReprintMode;
    // With this setting the printers come from the station's own rows in CAD_IMPGRUPO instead of
    // from the product group. It matters for the print lists only.
    const bool byStation = print && Empresa(QStringLiteral("EMPRESA_IMPGRUPOCAIXA")) == QLatin1String("S");
    qryItens->Close();
    qryItens->SQL.Clear();
    qryItens->RequestLive = DiscountMode;
    // Edits of the live list stay in the cache. PostDiscount does the real write, and
    // ItensAfterPost then accepts or drops the cached row.
    qryItens->SetCachedUpdates(DiscountMode);
    if (DiscountMode) {
        // Live over the lines alone: the discount columns are edited in place.
        qryItens->SQL.Add(QStringLiteral("select * from VENDAITEM where NOTA_FISCAL=:pVenda and "
                                         "coalesce(QTDECANCELADA,0)=0 order by COD_VENDAITEM"));
        qryItens->ParamByName(QStringLiteral("pVenda")).SetAsInteger(Sale);
        qryItens->Open();
        ShowColumns(item);
        return;
    }
    // Both forms give the same three column names, so the readers need not know the source. The
    // coalesce covers a group without a row for this station, where the left join gives nulls.
    const QString printers =
        byStation ? QStringLiteral("coalesce(I.GRUPO_IMPRESSORA,'NENHUMA') as GRUPO_IMPRESSORA, "
                                   "coalesce(I.GRUPO_IMPRESSORA2,'NENHUMA') as "
                                   "GRUPO_IMPRESSORA2, coalesce(I.GRUPO_IMPRESSORA3,'NENHUMA') as GRUPO_IMPRESSORA3")
                  : QStringLiteral("G.GRUPO_IMPRESSORA, G.GRUPO_IMPRESSORA2, G.GRUPO_IMPRESSORA3");
    qryItens->SQL.Add(QStringLiteral(
        "select V.COD_VENDAITEM, V.NOTA_FISCAL, P.CODIGO, P.COD_BARRAS, V.SERVICO, V.QTDE, V.VL_UNIT, V.DESCONTO,"));
    qryItens->SQL.Add(QStringLiteral(
        "V.PC_DESCONTO, V.VL_BRUTO, V.VL_VENDIDO, V.COD_PRODUTO, V.QTDECANCELADA, V.VENDAITEM_IMPRIMIU, V.QTDE_PAGA,"));
    qryItens->SQL.Add(
        QStringLiteral("V.UNIDADE, V.COD_FUNCIONARIO, V.ACAI_CODIGO, F.NM_FUNCIONARIO, F.NM_FUNCIONARIO as GARCOM,"));
    qryItens->SQL.Add(QStringLiteral("B.NM_FUNCIONARIO as ACOMPANHANTE, ") + printers + QLatin1Char(','));
    // `first 1` keeps the subselect to one value; a join could repeat a sale line that has several
    // matching rows.
    qryItens->SQL.Add(
        QStringLiteral("(select first 1 M.MACARRAO_CODIGO from CAD_MACARRAO M where M.NOTA_FISCAL=V.NOTA_FISCAL and "
                       "M.COD_VENDAITEM=V.COD_VENDAITEM) as MACARRAO_CODIGO,"));
    qryItens->SQL.Add(QStringLiteral("V.PIZZA_TAMANHO, V.PIZZA_BORDA, V.PIZZA_SABORBORDA, V.PIZZA_OBS, V.PIZZA_SABOR1, "
                                     "V.PIZZA_SABOR2, V.PIZZA_SABOR3, "
                                     "V.PIZZA_SABOR4, V.PIZZA_SABOR5, V.PIZZA_PROMOCIONAL"));
    qryItens->SQL.Add(QStringLiteral("from VENDAITEM V left join PRODUTOS P on P.COD_PRODUTO=V.COD_PRODUTO"));
    qryItens->SQL.Add(QStringLiteral("left join GRUPO G on G.CODIGO_GRUPO=P.CODIGO_GRUPO"));
    qryItens->SQL.Add(QStringLiteral("left join FUNCIONARIO F on F.COD_FUNCIONARIO=V.COD_FUNCIONARIO"));
    qryItens->SQL.Add(QStringLiteral("left join FUNCIONARIO B on B.COD_FUNCIONARIO=V.COD_FUNCIONARIO_BONUS"));
    if (byStation)
        qryItens->SQL.Add(
            QStringLiteral("left join CAD_IMPGRUPO I on I.CODIGO_GRUPO=P.CODIGO_GRUPO and I.ECF_CODIGO=:pEcf"));
    qryItens->SQL.Add(QStringLiteral("where V.NOTA_FISCAL=:pVenda"));
    if (DiscountMode) qryItens->SQL.Add(QStringLiteral("and coalesce(V.QTDECANCELADA,0)=0"));
    if (print) {
        const QString p = byStation ? QStringLiteral("I.") : QStringLiteral("G.");
        // Null is tested apart because in SQL null<>'N' is not true: without it, products that
        // never had the setting would drop out of the list.
        qryItens->SQL.Add(QStringLiteral(
            "and (P.PROD_IMPRIMEFICHA is null or P.PROD_IMPRIMEFICHA<>'N') and coalesce(V.QTDECANCELADA,0)=0"));
        // A line needs at least one of its three group printers named to be listed. When all goes
        // to the delivery printer the group's choice does not matter, and the test is left out.
        if (!PrintToDeliveryPrinter) {
            QStringList any;
            for (const char* c : {"GRUPO_IMPRESSORA", "GRUPO_IMPRESSORA2", "GRUPO_IMPRESSORA3"})
                any << QStringLiteral("(%1%2 is not null and %1%2<>'' and %1%2<>'NENHUMA')").arg(p, QLatin1String(c));
            qryItens->SQL.Add(QStringLiteral("and (") + any.join(QStringLiteral(" or ")) + QStringLiteral(")"));
        }
        // Matches what MarkNotPrinted leaves behind: a cleared mark brings the line back into the
        // automatic run.
        if (AutoPrintMode) qryItens->SQL.Add(QStringLiteral("and V.VENDAITEM_IMPRIMIU is null"));
        // 22, 23 and 24 are places in the select list, here the three printer columns, so lines
        // for the same printers come together. A column added or removed ahead of them shifts the
        // numbers and silently changes the order.
        qryItens->SQL.Add(AutoPrintMode ? QStringLiteral("order by 22, 23, 24, V.COD_VENDAITEM desc")
                                        : QStringLiteral("order by V.COD_VENDAITEM desc"));
    } else {
        qryItens->SQL.Add(DiscountMode ? QStringLiteral("order by V.COD_VENDAITEM")
                                       : QStringLiteral("order by V.COD_VENDAITEM desc"));
    }
    qryItens->ParamByName(QStringLiteral("pVenda")).SetAsInteger(Sale);
    if (byStation)
        qryItens->ParamByName(QStringLiteral("pEcf")).SetAsInteger(Station(QStringLiteral("ECF_CODIGO")).toInt());
    qryItens->Open();
    ShowColumns(item);
}

void TcadCancelaItemMercadoF::ShowColumns(int item)
{
    // Runs after each opening of the list, so the fields of the current result get their handlers.
    // They lead typed values to DescontoChange or PcDescontoChange; `c` points to a string literal
    // and stays valid in the lambda.
    for (const char* c : {"DESCONTO", "PC_DESCONTO"}) {
        TField* f = qryItens->FieldByName(QLatin1String(c));
        f->OnChange = [this, c](TField*) {
            if (QLatin1String(c) == QLatin1String("DESCONTO")) DescontoChange();
            else PcDescontoChange();
        };
    }

    for (const char* c : {"VL_UNIT", "DESCONTO", "PC_DESCONTO", "VL_BRUTO", "VL_VENDIDO"})
        if (TField* f = qryItens->FindField(QLatin1String(c))) f->DisplayFormat = QStringLiteral("###,###,##0.00");
    suiDBGrid4->ClearColumns();
    const bool waiters = Empresa(QStringLiteral("EMPRESA_COMISSAO_PDV")) == QLatin1String("S");
    const struct {
        const char* Field;
        const char* Title;
        int Width;
    } columns[] = {
        {"CODIGO", "Codigo", 70},       {"COD_BARRAS", "Código Barras", 110}, {"SERVICO", "Produto", 230},
        {"GARCOM", "Garçom", 95},       {"ACOMPANHANTE", "Acompanhante", 95}, {"QTDE", "Qtde", 60},
        {"VL_UNIT", "Vlr. Unit", 75},   {"DESCONTO", "Vlr.Desc.", 75},        {"PC_DESCONTO", "% Desc.", 65},
        {"VL_BRUTO", "Vlr. Bruto", 80}, {"VL_VENDIDO", "Vlr.Total", 80},      {"NM_FUNCIONARIO", "Funcionário", 120}};
    for (const auto& c : columns) {
        // The discount list reads VENDAITEM alone, so columns that come from the joined tables may
        // be absent; those are skipped instead of raising an error.
        if (!qryItens->FindField(QLatin1String(c.Field))) continue;
        TColumn* col = suiDBGrid4->AddColumn(QLatin1String(c.Field), QString::fromUtf8(c.Title), c.Width);
        const bool waiterColumn = QLatin1String(c.Field) == QLatin1String("GARCOM") ||
                                  QLatin1String(c.Field) == QLatin1String("ACOMPANHANTE");
        // The two columns exist in the grid either way but show only when the company pays
        // commission at the point of sale.
        if (waiterColumn) col->SetVisible(waiters);
        const bool discount = QLatin1String(c.Field) == QLatin1String("DESCONTO") ||
                              QLatin1String(c.Field) == QLatin1String("PC_DESCONTO");
        col->SetReadOnly(!(DiscountMode && discount));
        if (DiscountMode && discount) col->SetColor(clYellow);
    }
    suiDBGrid4->SetReadOnly(!DiscountMode);
    const TDBGridOptions options = suiDBGrid4->Options();
    // Selecting whole rows and editing a cell exclude each other in the grid, so one option is
    // switched off whenever the other is switched on. Discount mode edits, the others select rows.
    suiDBGrid4->SetOptions(DiscountMode ? (options & ~dgRowSelect) | dgEditing : (options | dgRowSelect) & ~dgEditing);
    if (DiscountMode) {
        // Puts the cursor in the discount column, so the user can type straight away.
        if (TColumn* col = suiDBGrid4->ColumnByField(QStringLiteral("DESCONTO")))
            suiDBGrid4->SetSelectedIndex(col->Index());
    }
    // If the line is no longer in the list, Locate finds nothing and the cursor stays where it
    // was.
    if (item > 0) qryItens->Locate(QStringLiteral("COD_VENDAITEM"), item);
    AtualizaBotao();
}

// Sets the main button and the menu from the current row. It runs on each record change, before
// the menu opens and at the start of the menu handlers, because it can also close the form.
void TcadCancelaItemMercadoF::AtualizaBotao()
{
    const bool empty = !qryItens->Active() || qryItens->IsEmpty();
    if (empty) {
        suiButton1->SetEnabled(false);
        for (TMenuItem* m : {ImprimirItem1, AlterarItem1, MarcarNaoImpresso1, MarcarTodos1, CancelarItem1})
            m->SetEnabled(false);
        // An empty list has nothing to act on.
        if (Visible() && Mode() != CancelRules::TMode::AutoPrint) Close();
        return;
    }
    const bool cancelled = CurrentCancelled();
    const bool printed = qryItens->FieldByName(QStringLiteral("VENDAITEM_IMPRIMIU"))->AsString() == QLatin1String("S");
    suiButton1->SetEnabled(CancelRules::ButtonEnabled(Mode(), cancelled, printed, Right(QStringLiteral("SUPERVISOR"))));
    // A cancelled line blocks all these entries, also the one that marks the whole sale, since the
    // state follows the current row.
    for (TMenuItem* m : {ImprimirItem1, MarcarNaoImpresso1, MarcarTodos1, CancelarItem1}) m->SetEnabled(!cancelled);
    // Needs a line made in a builder screen, and that screen available. Testing principalF here is
    // what lets AlterarItem1Click dereference it without a test of its own.
    AlterarItem1->SetEnabled(!cancelled && !BuilderScreen().isEmpty() && principalF &&
                             PrincipalScreens::Available(BuilderScreen()));
}

void TcadCancelaItemMercadoF::DrawCell(const QRect& rect, int column, int state)
{
    TCanvas* canvas = suiDBGrid4->Canvas();
    if (!canvas) return;
    // The highlight needs the focus as well, so a row does not look active while the quantity
    // panel holds the input.
    const bool selected = (state & gdSelected) && suiDBGrid4->hasFocus();
    // The fields are read from the current record, which the grid sets to the row being painted
    // for the duration of this call.
    const CancelRules::TCellLook look = CancelRules::LineLook(
        rect.top(), rect.bottom(),
        qryItens->FieldByName(QStringLiteral("VENDAITEM_IMPRIMIU"))->AsString() == QLatin1String("S"),
        qryItens->FieldByName(QStringLiteral("QTDE_PAGA"))->AsFloat() > 0, CurrentCancelled(), selected);
    canvas->Brush().SetColor(look.Background);
    canvas->Font().SetColor(look.Font);
    canvas->Font().SetStyle(look.Bold ? TFontStyles(fsBold) : TFontStyles(0));
    suiDBGrid4->DefaultDrawColumnCell(rect, column, suiDBGrid4->Columns(column), state);
}

// ---- Cancelling -------------------------------------------------------------------------------

void TcadCancelaItemMercadoF::suiButton1Click(TObject*)
{
    // A double click, a tap and Enter call this method directly, so the disabled state of the
    // button has to be tested here too.
    if (!suiButton1->Enabled()) return;
    switch (Mode()) {
    case CancelRules::TMode::Cancel: CancelaItem(); break;
    case CancelRules::TMode::Reprint:
    case CancelRules::TMode::AutoPrint: ImprimeFicha(); break;
    case CancelRules::TMode::Discount: break;
    }
}

// Settles how much to cancel and passes it to Cancela. On a touch station it only opens the panel
// and returns, and btnOKClick finishes the work; elsewhere it goes through in one call, asking for
// the quantity when AsksQuantity says so.
void TcadCancelaItemMercadoF::CancelaItem()
{
    // Comes first, since it clears an old authoriser and records the new one that Cancela sends
    // with the request.
    if (!Authorised(QStringLiteral("USUARIOS_MERC_CANCELARITEM"), QStringLiteral("CANCELAR ITENS"))) return;
    const int item = CurrentItem();
    if (item <= 0 || qryItens->FieldByName(QStringLiteral("COD_PRODUTO"))->IsNull() || CurrentCancelled()) return;
    const double qtde = qryItens->FieldByName(QStringLiteral("QTDE"))->AsFloat();
    if (Touch()) {
        // Remembers which line the panel was opened for. With the grid disabled the user cannot
        // move to another row, and btnOKClick still checks that the two agree.
        pendingItem_ = item;
        suiDBGrid4->SetEnabled(false);
        if (dadosF) dadosF->KeepEnterKey = false;
        FlatEdit1->SetText(QString::number(CancelRules::PanelStart(qtde)));
        Panel2->SetVisible(true);
        FlatEdit1->SetFocus();
        return;
    }
    // Lines that are not asked about go whole: with 1 or 2.5, number equals the quantity and the
    // rest is 0.
    double number = qtde;
    if (CancelRules::AsksQuantity(qtde)) {
        QString text = rtl::FloatToStr(qtde);
        if (!InputQuery(QStringLiteral("Quantidade cancelada"), QStringLiteral("Qtde"), text)) return;
        // The line's quantity is offered as the answer, so confirming it unchanged cancels
        // everything. Typing 2 on a line of 5 leaves 3; typing 6 gives no value and nothing is
        // cancelled.
        const std::optional<double> typed = CancelRules::TypedQuantity(text, qtde);
        if (!typed) {
            HidePanel();
            return;
        }
        number = *typed;
    }
    Cancela(item, number, CancelRules::Remaining(qtde, number, false, QString()), false);
}

void TcadCancelaItemMercadoF::btnMenosClick(TObject*)
{
    const double qtde = qryItens->FieldByName(QStringLiteral("QTDE"))->AsFloat();
    // Text that is no number reads as 0, and PanelStep lifts the result back to 1.
    FlatEdit1->SetText(QString::number(CancelRules::PanelStep(FlatEdit1->Text().toInt(), -1, qtde)));
}

void TcadCancelaItemMercadoF::btnMaisClick(TObject*)
{
    const double qtde = qryItens->FieldByName(QStringLiteral("QTDE"))->AsFloat();
    FlatEdit1->SetText(QString::number(CancelRules::PanelStep(FlatEdit1->Text().toInt(), +1, qtde)));
}

void TcadCancelaItemMercadoF::btnFecharClick(TObject*)
{
    pendingItem_ = 0;
    HidePanel();
}

void TcadCancelaItemMercadoF::btnOKClick(TObject*)
{
    const int item = pendingItem_;
    // Cleared before anything else, so a second click on OK finds no pending line and just hides
    // the panel.
    pendingItem_ = 0;
    if (item <= 0 || CurrentItem() != item) {
        HidePanel();
        return;
    }
    const double qtde = qryItens->FieldByName(QStringLiteral("QTDE"))->AsFloat();
    // The number typed is held to the panel's bounds like the buttons'.
    const int number = std::clamp(FlatEdit1->Text().toInt(), 1, CancelRules::PanelMax(qtde));
    const QString unidade = qryItens->FieldByName(QStringLiteral("UNIDADE"))->AsString();
    const double remaining = CancelRules::Remaining(qtde, number, true, unidade);
    // When nothing remains the receipt must show the line's real quantity, not the panel's number:
    // a KG line of 1.35 confirmed at 1 is cancelled and printed as 1.35.
    Cancela(item, remaining > 0 ? number : qtde, remaining, true);
}

void TcadCancelaItemMercadoF::HidePanel()
{
    Panel2->SetVisible(false);
    // The grid has to be enabled before the next step, as a disabled control cannot take the
    // focus.
    suiDBGrid4->SetEnabled(true);
    suiDBGrid4->SetFocus();
}

// Sends one cancellation to CancelItem, notes it for the receipt and reloads the list. `cancelled`
// goes to the receipt only; what is sold again depends on `remaining`, so the caller must keep the
// two consistent.
void TcadCancelaItemMercadoF::Cancela(int item, double cancelled, double remaining, bool touchPath)
{
    const QString reason = dadosF ? dadosF->CancelReason : QString();
    CancelRules::TCancelRequest request;
    request.Sale = Sale;
    request.Item = item;
    request.Remaining = remaining;
    request.Reason = reason;
    request.User = dadosF ? dadosF->UserCode : 0;
    request.Authoriser = dadosF ? dadosF->AuthorisingUserCode : 0;
    request.KeepWaiter = touchPath;
    // Taken before the write, because AbreLista reopens the query and the row read here is gone by
    // the time the memo lines are made.
    const double vlUnit = qryItens->FieldByName(QStringLiteral("VL_UNIT"))->AsFloat();
    const QString servico = qryItens->FieldByName(QStringLiteral("SERVICO"))->AsString();
    SaleLines::TLineResult result;
    try {
        result = CancelRules::CancelItem(*Banco, request, LineSettings, LineStation);
    } catch (const std::exception& e) {
        result.Refusal = SaleLines::TRefusal::Failed;
        result.Message = QString::fromUtf8(e.what());
    }
    if (!result.Stored()) {
        MessageDlg(result.Message, mtError, {mbOK});
        AbreLista(item);
        HidePanel();
        return;
    }
    // Without a reason nothing is collected, in line with PrintsReceipt, which prints no receipt
    // without one.
    if (!reason.isEmpty()) Memo1->Lines().AddStrings(CancelRules::MemoLines(cancelled, vlUnit, servico));
    AbreLista(item);
    // Reloading may have closed the form, and then there is no grid to give the focus to.
    if (Visible()) HidePanel();
}

// ---- Tickets ----------------------------------------------------------------------------------

void TcadCancelaItemMercadoF::ImprimeFicha()
{
    const int item = CurrentItem();
    if (item <= 0 || qryItens->FieldByName(QStringLiteral("COD_PRODUTO"))->IsNull()) return;
    const QString groupPrinter = qryItens->FieldByName(QStringLiteral("GRUPO_IMPRESSORA"))->AsString();
    // The delivery printer of the station replaces the group's printer when the whole sale goes to
    // one printer.
    const QString name = PrintToDeliveryPrinter ? Station(QStringLiteral("ECF_IMPRESSORA_ENTREGA")) : groupPrinter;
    if (!Printer().SetPrinterByName(name.trimmed().toUpper()))
        MessageDlg(QStringLiteral("Impressora \"%1\" não encontrada.").arg(name), mtError, {mbOK});
    if (!(AutoPrintMode || TicketPrinterNamed(groupPrinter))) return;
    // A reference to the shared request of the ticket screen: what is filled in here is read
    // there, and Printed is read back through it after Open.
    auto& ticket = cadCancelaItemMercado::Ticket();
    ticket = {Sale, item, name, true, AutoPrintMode, {}, false};
    {
        // The bookmark brings the list back to this line after RowsOf has read from the query, so
        // the cursor does not depend on how the rows are collected.
        const TBookmark here = qryItens->GetBookmark();
        ticket.Rows = cadImprimeFicha::RowsOf(*qryItens, AutoPrintMode);
        qryItens->GotoBookmark(here);
    }
    if (!principalF || !PrincipalScreens::Available(kCancelTicketScreen)) {
        // Until the ticket printer is there nothing is printed, so nothing is marked.
        MessageDlg(QStringLiteral("A tela \"Imprimindo\" ainda não está disponível."), mtInformation, {mbOK});
        return;
    }
    PrincipalScreens::Open(kCancelTicketScreen, *principalF);
    // In these two cases this method sets no printed mark; it just reloads the list.
    if (PrintToDeliveryPrinter || AutoPrintMode) {
        AbreLista(item);
        return;
    }
    // A ticket that did not print leaves its item pending.
    if (!ticket.Printed) {
        AbreLista(item);
        return;
    }
    // The ticket is already on paper at this point. If the mark cannot be stored, the user sees
    // the message and the line still shows as not printed.
    try {
        CancelRules::MarkPrinted(*Banco, Sale, item);
    } catch (const std::exception& e) {
        MessageDlg(QString::fromUtf8(e.what()), mtError, {mbOK});
    }
    AbreLista(item);
}

void TcadCancelaItemMercadoF::timercloseTimer(TObject*)
{
    // Makes the timer fire once. The steps below can open dialogs, which keep events running, and
    // a timer still on would start the run again on top of itself.
    timerclose->SetEnabled(false);
    AbreLista(0);
    // The statement of the run, kept for support; a file that cannot be written stops nothing.
    QFile trace(win::MapFileForWriting(QStringLiteral("c:\\rivurudi\\busca.txt")));
    if (trace.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        trace.write(qryItens->SQL.Text().toUtf8() + "\n");
    // One call starts from the first row. With no pending lines nothing prints, and the form
    // closes either way.
    if (!qryItens->IsEmpty()) {
        qryItens->First();
        ImprimeFicha();
    }
    Close();
}

// ---- Menu -------------------------------------------------------------------------------------

void TcadCancelaItemMercadoF::ImprimirItem1Click(TObject*)
{
    // A shortcut reaches this handler without opening the menu, so the enabled state is brought up
    // to date before it is trusted. The other menu handlers do the same.
    AtualizaBotao();
    if (!ImprimirItem1->Enabled()) return;
    ImprimeFicha();
    AbreLista(CurrentItem());
}

QString TcadCancelaItemMercadoF::BuilderScreen() const
{
    if (!qryItens->Active() || qryItens->IsEmpty()) return QString();
    // The ACAI_CODIGO test comes first, so it decides when both codes are set. An empty result
    // means the line came from neither screen and cannot be altered there.
    if (!qryItens->FieldByName(QStringLiteral("ACAI_CODIGO"))->IsNull()) return QStringLiteral("TcadAcaiF");
    // FindField returns null instead of raising an error when the list in use has no such column,
    // as the pasta code is added by the joined query.
    TField* pasta = qryItens->FindField(QStringLiteral("MACARRAO_CODIGO"));
    if (pasta && !pasta->IsNull()) return QStringLiteral("TcadMontaMacarraoF");
    return QString();
}

void TcadCancelaItemMercadoF::AlterarItem1Click(TObject*)
{
    AtualizaBotao();
    if (!AlterarItem1->Enabled()) return;
    const int item = CurrentItem();
    auto& b = cadCancelaItemMercado::Builder();
    // Emptied first, so no value of an earlier request stays behind in a field not set below. The
    // builder screen collects it through TakeBuilder.
    b = {};
    b.Item = item;
    b.AcaiCode = qryItens->FieldByName(QStringLiteral("ACAI_CODIGO"))->AsInteger();
    if (TField* pasta = qryItens->FindField(QStringLiteral("MACARRAO_CODIGO"))) b.PastaCode = pasta->AsInteger();
    b.UnitPrice = qryItens->FieldByName(QStringLiteral("VL_UNIT"))->AsFloat();
    if (dadosF) dadosF->KeepEnterKey = false;
    PrincipalScreens::Open(BuilderScreen(), *principalF);
    if (dadosF) dadosF->KeepEnterKey = true;
    // The builder may have changed the line, so both this list and the sale behind the screen are
    // read again.
    AbreLista(item);
    if (ReloadSale) ReloadSale();
}

void TcadCancelaItemMercadoF::MarcarNaoImpresso1Click(TObject*)
{
    AtualizaBotao();
    if (!MarcarNaoImpresso1->Enabled()) return;
    // The user's own right is enough; otherwise the keypad must approve. Clearing the mark makes
    // ButtonEnabled allow the line again for users who are not supervisors.
    if (!Right(QStringLiteral("SUPERVISOR")) &&
        !Authorised(QStringLiteral("SUPERVISOR"), QStringLiteral("REIMPRESSÃO DE FICHAS")))
        return;
    const int item = CurrentItem();
    CancelRules::MarkNotPrinted(*Banco, Sale, item);
    AbreLista(item);
    MessageDlg(QStringLiteral("Produto pronto para sere impresso!"), mtInformation, {mbOK}, QStringLiteral("ATENÇÃO"));
    if (ReloadSale) ReloadSale();
}

void TcadCancelaItemMercadoF::MarcarTodos1Click(TObject*)
{
    AtualizaBotao();
    if (!MarcarTodos1->Enabled()) return;
    if (!Right(QStringLiteral("SUPERVISOR")) &&
        !Authorised(QStringLiteral("SUPERVISOR"), QStringLiteral("REIMPRESSÃO DE FICHAS")))
        return;
    const int item = CurrentItem();
    // Item 0 clears the mark on every line of the sale; the current line is used only to return to
    // it after the reload.
    CancelRules::MarkNotPrinted(*Banco, Sale, 0);
    AbreLista(item);
    MessageDlg(QStringLiteral("Produtos prontos para serem impressos!"), mtInformation, {mbOK},
               QStringLiteral("ATENÇÃO"));
    if (ReloadSale) ReloadSale();
}

void TcadCancelaItemMercadoF::CancelarItem1Click(TObject*)
{
    AtualizaBotao();
    // The entry is also enabled in the print modes for a line not cancelled, so the mode has to be
    // tested as well.
    if (CancelarItem1->Enabled() && Mode() == CancelRules::TMode::Cancel) CancelaItem();
}

// ---- Discounts --------------------------------------------------------------------------------

void TcadCancelaItemMercadoF::ApplyDiscount(const CancelRules::TDiscount& d)
{
    // Setting the fields below fires their OnChange again. The flag makes those calls return at
    // once; without it the two handlers would keep calling each other.
    changing_ = true;
    // The destructor drops the flag on every way out, also when setting a field throws. A flag
    // left on would stop all later discounts from being worked out.
    struct TAttach {
        bool& flag;
        ~TAttach() { flag = false; }
    } attach{changing_};
    CancelRules::TDiscount out = d;
    if (d.NoValue) {
        MessageDlg(QStringLiteral("Item sem valor para desconto!"), mtWarning, {mbOK});
    } else if (dadosF && Currency(d.PcDesconto) > dadosF->MaxDiscount) {
        // As in Authorised, true from the keypad means refused, and a missing keypad refuses as
        // well.
        const bool refused =
            !PrincipalHooks::Keypad() ||
            PrincipalHooks::Keypad()(QStringLiteral("PC_DESCONTO"), QStringLiteral("DESCONTO EXCEDIDO PDV"));
        if (refused) out = CancelRules::TDiscount{};
    }
    qryItens->FieldByName(QStringLiteral("DESCONTO"))->SetAsFloat(out.Desconto.ToDouble());
    qryItens->FieldByName(QStringLiteral("PC_DESCONTO"))->SetAsFloat(out.PcDesconto);
}

void TcadCancelaItemMercadoF::PcDescontoChange()
{
    if (changing_) return;
    ApplyDiscount(CancelRules::FromPercent(Currency(qryItens->FieldByName(QStringLiteral("VL_BRUTO"))->AsFloat()),
                                           qryItens->FieldByName(QStringLiteral("PC_DESCONTO"))->AsFloat()));
}

void TcadCancelaItemMercadoF::DescontoChange()
{
    if (changing_) return;
    ApplyDiscount(CancelRules::FromAmount(Currency(qryItens->FieldByName(QStringLiteral("VL_BRUTO"))->AsFloat()),
                                          Currency(qryItens->FieldByName(QStringLiteral("DESCONTO"))->AsFloat())));
}

// Writes a posted row to the database. With a gross of 50.00, 5.00 before and 8.00 typed,
// PostDiscount stores the line's net of 42.00 and moves the sale's totals by 3.00.
void TcadCancelaItemMercadoF::ItensAfterPost()
{
    if (!DiscountMode) return;
    CancelRules::TDiscount d;
    d.Desconto = Currency(qryItens->FieldByName(QStringLiteral("DESCONTO"))->AsFloat());
    d.PcDesconto = qryItens->FieldByName(QStringLiteral("PC_DESCONTO"))->AsFloat();
    const int item = CurrentItem();
    try {
        CancelRules::PostDiscount(*Banco, Sale, item, d, discountBefore_);
        // Shows the net that PostDiscount has just stored. It is set without an Edit and Post,
        // which would run this handler again.
        qryItens->SetStoredValue(
            qryItens->FieldByName(QStringLiteral("VL_VENDIDO")),
            (Currency(qryItens->FieldByName(QStringLiteral("VL_BRUTO"))->AsFloat()) - d.Desconto).ToDouble());
        qryItens->CommitUpdates();
    } catch (const std::exception& e) {
        // The write failed, so the cached edit is dropped and the grid shows the old values again
        // instead of a discount that was not stored.
        qryItens->CancelUpdates();
        MessageDlg(QString::fromUtf8(e.what()), mtError, {mbOK});
    }
}

// ---- Closing ----------------------------------------------------------------------------------

void TcadCancelaItemMercadoF::FormClose(TObject*, TCloseAction&)
{
    // A discount still being typed is stored first; Post runs ItensAfterPost, which needs the
    // query and the form still alive.
    if (qryItens->Active() && qryItens->State() == dsEdit) qryItens->Post();
    if (dadosF) dadosF->KeepEnterKey = true;
    const QString reason = dadosF ? dadosF->CancelReason : QString();
    const QString printer = Station(QStringLiteral("ECF_IMPRESSORA_NFCE")).trimmed();
    // Holds the lines of all cancellations made since the screen opened, so one receipt covers
    // them with one reason.
    const QStringList memo = Memo1->Lines().ToStringList();
    if (CancelRules::PrintsReceipt(reason, memo, printer)) {
        CancelRules::TReceiptData d;
        d.Margin = Station(QStringLiteral("ECF_MARGEM_ESQ")).toInt();
        d.Fantasia = Empresa(QStringLiteral("FANTASIA"));
        d.Memo = memo;
        d.Reason = reason;
        // Read once, so date and time belong to the same moment even when the form closes at
        // midnight.
        const rtl::TDateTime now = rtl::Now();
        d.Date = rtl::DateToStr(now);
        d.Time = rtl::TimeToStr(now);
        d.Nf = Banco->QueryValue(QStringLiteral("select NF from VENDA where NOTA_FISCAL=?"), {Sale}).toString();
        d.Operator = dadosF ? dadosF->UserLogin : QString();
        d.WebAddress = FuncoesU::ReceiptWebAddress();
        print::TReceipt box;
        for (const QString& line : CancelRules::CancellationReceipt(d)) box.Add(line);
        // The sale screen can supply its own print function; without one the general one is used.
        // Both return an empty text on success and the cause otherwise.
        const QString failure = PrintReceipt ? PrintReceipt(box, QStringLiteral("CANCELAMENTO"), printer)
                                             : print::PrintReceipt(box, QStringLiteral("CANCELAMENTO"), printer);
        // Only a warning, since the cancellations are already committed and cannot be undone by a
        // printer fault.
        if (!failure.isEmpty())
            MessageDlg(QStringLiteral("O comprovante de cancelamento não foi impresso: ") + failure, mtWarning, {mbOK});
        if (Station(QStringLiteral("ECF_GAVETAFISCAL")) != QLatin1String("S") && principalF)
            principalF->Timer1->SetEnabled(true);
    }
    // Cleared after the receipt has used it, so the next opening does not take over this reason.
    if (dadosF) dadosF->CancelReason.clear();
}

// ---- Registration -----------------------------------------------------------------------------

namespace cadCancelaItemMercado {

// Registers the function that opens the screen. It copies the request, takes the sale from the
// open point of sale, shows the form until it closes and then reloads the sale.
void RegisterScreens()
{
    PrincipalScreens::Register(QStringLiteral("TcadCancelaItemMercadoF"), [](TprincipalF& main) {
        TOpen& request = Request();
        const PointOfSaleOpen::TScreen& pos = PointOfSaleOpen::Current();
        // Set to false at the start, so the early returns below leave the caller a clear answer
        // that the screen was not shown.
        request.Opened = false;
        if (!pos.Widget) return;
        TcadCancelaItemMercadoF screen(&main, pos.Db);
        screen.ReprintMode = request.ReprintMode;
        screen.AutoPrintMode = request.AutoPrintMode;
        screen.DiscountMode = request.DiscountMode;
        // The modes are copied by now; emptying the request keeps them from applying to the next
        // opening.
        request = {};
        const PointOfSaleOpen::TSale sale = pos.Sale();
        screen.Sale = sale.Sale;
        screen.PrintToDeliveryPrinter = dadosF && dadosF->SinglePrinter;
        screen.LineSettings = sale.LineSettings;
        screen.LineStation = sale.LineStation;
        screen.PrintReceipt = sale.PrintReceipt;
        // Copied into a local, so the call after ShowModal does not depend on what Current() holds
        // by then.
        const auto reload = pos.ReloadSale;
        screen.ReloadSale = reload;
        if (screen.Sale <= 0) return;
        screen.ShowModal();
        // Runs whatever was done on the screen, since cancellations, discounts and marks all
        // change what the sale behind it shows.
        reload();
        Request().Opened = true;
    });
}

} // namespace cadCancelaItemMercado
