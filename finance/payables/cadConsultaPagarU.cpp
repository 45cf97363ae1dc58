/*
 * Lets the user search the accounts payable, see them in a grid with totals and cheques, and
 * settle, delete, sort or export what was found. The constructor builds the controls and connects
 * their handlers; FormShow then fills the lists and may search at once. A search runs through
 * Filtrar: Filtro copies the controls into a TFiltro, Build turns that into statements or an error
 * text, and the listing and totals are read from those statements. The flag filling_ marks changes
 * made by the form itself, so that handlers do not open lookups or search again. Timer1 gathers
 * quick selection changes into one run of Soma, and RegisterScreen hands over the requests other
 * screens left.
 */
#include "finance/payables/cadConsultaPagarU.h"

#include "core/DadosU.h"
#include "core/principalU.h"
#include "finance/cadBuscaFinanceiraU.h"
#include "finance/cadMoedasU.h"
#include "finance/payables/PayablesScreens.h"
#include "people/cadBuscaClienteU.h"
#include "people/cadBuscaVeiculoU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "platform/win/Shell.h"
#include "sales/SalesScreens.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>

#include <memory>

// Points to the console while RegisterScreen is showing it and is null otherwise. The form lives
// on the stack there, so the pointer must not be kept beyond ShowModal.
TcadConsultaPagarF* cadConsultaPagarF = nullptr;

using namespace ConsultaPagarRules;
namespace G = ConsultaPagarGridRules;
using rtl::Currency;

namespace {

const char* const kEmptyDate = "  /  /  ";

// Ctrl + wheel over the grid zooms its fonts instead of scrolling.
class TZoomFilter : public QObject {
public:
    // The form is the filter's parent and so deletes it, which keeps form_ valid for as long as
    // the filter can receive events.
    explicit TZoomFilter(TcadConsultaPagarF* form) : QObject(form), form_(form) {}
    // Returning true consumes the event, so the grid does not scroll while it zooms. Returning
    // false passes the event on, which is what happens to a plain wheel turn and to all other
    // events.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::Wheel) return false;
        auto* w = static_cast<QWheelEvent*>(e);
        // A purely horizontal wheel movement has a vertical delta of 0 and gives no direction to
        // zoom in, so it goes on to the grid.
        if (!(w->modifiers() & Qt::ControlModifier) || w->angleDelta().y() == 0) return false;
        form_->Zoom(w->angleDelta().y());
        return true;
    }

private:
    TcadConsultaPagarF* form_;
};

// The legend's picture of the last instalment of a split account.
const QImage& LastInstalmentPicture()
{
    // Drawn once, at the first call, and shared after that by the legend and the grid's cells.
    // Painting needs the running GUI application, so the picture is built inside the function and
    // not as a global.
    static const QImage picture = [] {
        QImage img(12, 12, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(0, 160, 0));
        p.setPen(Qt::NoPen);
        p.drawEllipse(1, 1, 10, 10);
        return img;
    }();
    return picture;
}

// Returns the period field's text, or an empty string when it holds no digit. An untouched mask
// still contains its slashes, so testing for an empty text would not do: "  /  /  " gives empty,
// while "01/02/24" comes back whole. A single digit is enough, so a half-typed date is passed on
// to Build as typed and is not mistaken for no date.
QString DateText(const TMaskEdit* e)
{
    const QString t = e->Text();
    for (QChar c : t)
        if (c.isDigit()) return t;
    return QString();
}

} // namespace

TcadConsultaPagarF::TcadConsultaPagarF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadConsultaPagarF"));
    SetCaption(QStringLiteral("Contas a Pagar"));
    SetClientSize(1280, 760);
    SetKeyPreview(true);

    // The query and its data source are deleted by the destructor. Both exist before the grid,
    // which is attached to the source further down.
    qryReceber = new TQuery(db_);
    dsReceber = new TDataSource(qryReceber);

    auto label = [](QWidget* parent, const QString& caption, int l, int t, int w = 120) {
        return vcl::MakeLabel(parent, caption, {l, t, w, 18});
    };
    auto edit = [](QWidget* parent, const QString& name, int l, int t, int w) {
        return vcl::Make<TEdit>(parent, name, {l, t, w, 24});
    };
    auto check = [](QWidget* parent, const QString& name, const QString& caption, int l, int t, int w = 120) {
        auto* c = new TCheckBox(parent);
        c->SetName(name);
        c->SetCaption(caption);
        c->SetBounds(l, t, w, 22);
        return c;
    };
    auto radio = [](QWidget* parent, const QString& name, const QString& caption, int l, int t, int w = 120) {
        auto* r = new TRadioButton(parent);
        r->SetName(name);
        r->SetCaption(caption);
        r->SetBounds(l, t, w, 22);
        return r;
    };
    auto button = [](QWidget* parent, const QString& name, const QString& caption, int l, int t, int w = 110) {
        return vcl::Make<TButton>(parent, name, caption, {l, t, w, 28});
    };

    // Top bar: the legend and the currencies.
    auto* legend =
        label(this, QStringLiteral("Última parcela de contas parceladas.      /     Ctrl + A = Selecionar Todos"), 26,
              6, 520);
    legend->setObjectName(QStringLiteral("lblLegenda"));
    auto* icon = new TLabel(this);
    icon->setPixmap(QPixmap::fromImage(LastInstalmentPicture()));
    icon->SetBounds(8, 8, 14, 14);
    suiButton4 = button(this, QStringLiteral("suiButton4"), QStringLiteral("Moedas"), 560, 2, 90);

    // Left: the grid, the cheques' place and the totals.
    suiDBGrid1 = new TDBGrid(this);
    suiDBGrid1->SetName(QStringLiteral("suiDBGrid1"));
    suiDBGrid1->SetBounds(4, 34, 852, 520);
    suiDBGrid1->SetDataSource(dsReceber);
    suiDBGrid1->SetReadOnly(true);
    // Whole rows are selected, several at a time, and cells cannot be edited. The settlement, the
    // sum and "select all" work on this row selection.
    suiDBGrid1->SetOptions((suiDBGrid1->Options() | dgRowSelect | dgMultiSelect) & ~dgEditing);
    suiDBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    suiDBGrid1->horizontalHeader()->setSectionsMovable(true);
    // With default drawing off, OnDrawColumnCell below must paint each cell. It sets the row's
    // colours first and then calls DefaultDrawColumnCell itself.
    suiDBGrid1->SetDefaultDrawing(false);
    for (const G::TColuna& c : G::DesignedColumns()) suiDBGrid1->AddColumn(c.Campo, c.Titulo, c.Largura);
    // Formats and labels are applied after each opening, because they belong to the fields of the
    // open dataset. A designed column that the result lacks is skipped. Exportar reads its
    // headings and cell texts from these fields, so it depends on this step too.
    qryReceber->AfterOpen = [](TDataSet* ds) {
        for (const G::TColuna& c : G::DesignedColumns())
            if (TField* f = ds->FindField(c.Campo)) {
                f->DisplayFormat = G::DisplayFormat(c.Campo);
                f->DisplayLabel = c.Titulo;
            }
    };
    // One filter serves both the grid and its viewport, since Qt delivers wheel events of a scroll
    // area to the viewport first.
    auto* zoom = new TZoomFilter(this);
    suiDBGrid1->viewport()->installEventFilter(zoom);
    suiDBGrid1->installEventFilter(zoom);
    Panel4 = new TPanel(this);
    Panel4->SetName(QStringLiteral("Panel4"));
    Panel4->SetCaption(QStringLiteral("Cheques"));
    Panel4->SetVisible(false);

    const int top = 560;
    // Places one caption and its value in a grid of three columns, 280 pixels apart, with rows 22
    // pixels apart. For column 1, row 2 the caption lands at left 8 + 280 = 288 and top 560 + 44 =
    // 604, and the value at left 398. Only the value label is returned, as it is the one that
    // changes.
    auto total = [&](const QString& name, const QString& caption, int col, int row) {
        label(this, caption, 8 + col * 280, top + row * 22, 110);
        auto* v = label(this, QString(), 118 + col * 280, top + row * 22, 160);
        v->setObjectName(name);
        v->SetAlignment(taRightJustify);
        return v;
    };
    lblTotalContas = total(QStringLiteral("lblTotalContas"), QStringLiteral("Total de Contas:"), 0, 0);
    lblSomaParcelas = total(QStringLiteral("lblSomaParcelas"), QStringLiteral("Soma Parcelas:"), 0, 1);
    lblJuros = total(QStringLiteral("lblJuros"), QStringLiteral("Juros:"), 0, 2);
    lblDescontos = total(QStringLiteral("lblDescontos"), QStringLiteral("Descontos:"), 1, 0);
    lblPagas = total(QStringLiteral("lblPagas"), QStringLiteral("Pagas:"), 1, 1);
    lblAPagar = total(QStringLiteral("lblAPagar"), QStringLiteral("A Pagar:"), 1, 2);
    lblCartaoCred = total(QStringLiteral("lblCartaoCred"), QStringLiteral("Cartão Créd.:"), 2, 0);
    lblCartaoDeb = total(QStringLiteral("lblCartaoDeb"), QStringLiteral("Cartão Déb.:"), 2, 1);
    lblTotCartao = total(QStringLiteral("lblTotCartao"), QStringLiteral("Tot.Cartão:"), 2, 2);
    auto* sel = label(this, QStringLiteral("Selecionados:"), 48, top + 72, 110);
    sel->Font().SetColor(clBlue);
    suiEdit6 = edit(this, QStringLiteral("suiEdit6"), 160, top + 68, 140);
    suiEdit6->SetReadOnly(true);
    suiEdit6->SetAlignment(taRightJustify);
    label(this, QStringLiteral("Somando:"), 310, top + 72, 70);
    ProgressBar1 = new TProgressBar(this);
    ProgressBar1->SetName(QStringLiteral("ProgressBar1"));
    ProgressBar1->SetBounds(384, top + 70, 200, 20);
    ProgressBar1->SetStep(1);
    btnExportar = button(this, QStringLiteral("btnExportar"), QStringLiteral("Excel"), 8, top + 66, 36);
    btnExportar->SetHint(QStringLiteral("Exportar para planilha"));
    // The print options, below the totals.
    const int po = top + 100;
    cbImprimirFornec =
        check(this, QStringLiteral("cbImprimirFornec"), QStringLiteral("&Imprimir Fornec./Func."), 8, po, 180);
    cbAgruparFornec =
        check(this, QStringLiteral("cbAgruparFornec"), QStringLiteral("Agrupar por Fornec."), 192, po, 160);
    cbImprimirGrupo = check(this, QStringLiteral("cbImprimirGrupo"), QStringLiteral("Imprimir Grupo"), 356, po, 130);
    cbImprimirDescricao =
        check(this, QStringLiteral("cbImprimirDescricao"), QStringLiteral("Imprimir Descrição"), 490, po, 150);
    cbAgruparPlano =
        check(this, QStringLiteral("cbAgruparPlano"), QStringLiteral("Agrupar por Plano de Conta"), 8, po + 24, 210);
    cbOrdenarValor =
        check(this, QStringLiteral("cbOrdenarValor"), QStringLiteral("Ordernar por Valor"), 222, po + 24, 150);
    suiCheckBox17 =
        check(this, QStringLiteral("suiCheckBox17"), QStringLiteral("&Mostrar dados Cheque"), 376, po + 24, 180);

    // Right: the filter panel.
    auto* f = new TPanel(this);
    f->SetName(QStringLiteral("pnlFiltro"));
    pnlFiltro = f;
    f->SetCaption(QString());
    f->SetBounds(864, 0, 416, 760);
    label(f, QStringLiteral("Período "), 8, 8, 60);
    suiMaskEdit5 = new TMaskEdit(f);
    suiMaskEdit5->SetName(QStringLiteral("suiMaskEdit5"));
    // The 1 in the middle part of the mask keeps the slashes in the field's text. DateText
    // therefore looks for digits, and TryStrToDate receives a date with its separators.
    suiMaskEdit5->SetEditMask(QStringLiteral("!99/99/99;1;_"));
    suiMaskEdit5->SetBounds(70, 4, 80, 24);
    label(f, QStringLiteral("a"), 156, 8, 12);
    suiMaskEdit6 = new TMaskEdit(f);
    suiMaskEdit6->SetName(QStringLiteral("suiMaskEdit6"));
    suiMaskEdit6->SetEditMask(QStringLiteral("!99/99/99;1;_"));
    suiMaskEdit6->SetBounds(172, 4, 80, 24);
    rbConta = radio(f, QStringLiteral("rbConta"), QStringLiteral("Conta..........:"), 8, 32, 118);
    rbVencimento = radio(f, QStringLiteral("rbVencimento"), QStringLiteral("Vencimento.:"), 128, 32, 118);
    rbPagamento = radio(f, QStringLiteral("rbPagamento"), QStringLiteral("Pagamento.:"), 8, 54, 118);
    rbExclusao = radio(f, QStringLiteral("rbExclusao"), QStringLiteral("Exclusão.....:"), 128, 54, 118);
    rbVencimento->SetChecked(true);
    MonthCalendar1 = new TMonthCalendar(f);
    MonthCalendar1->SetName(QStringLiteral("MonthCalendar1"));
    MonthCalendar1->SetBounds(8, 80, 240, 150);

    gbFiltrarParcelas = new TGroupBox(f);
    gbFiltrarParcelas->SetName(QStringLiteral("gbFiltrarParcelas"));
    gbFiltrarParcelas->SetCaption(QStringLiteral("Filtrar Parcelas"));
    gbFiltrarParcelas->SetBounds(256, 4, 152, 116);
    cbPagas = check(gbFiltrarParcelas, QStringLiteral("cbPagas"), QStringLiteral("   Pagas"), 8, 20, 136);
    cbPagas->Font().SetColor(clBlue);
    cbAPagar = check(gbFiltrarParcelas, QStringLiteral("cbAPagar"), QStringLiteral("   A Pagar"), 8, 42, 136);
    cbVencidas = check(gbFiltrarParcelas, QStringLiteral("cbVencidas"), QStringLiteral("   Vencidas"), 8, 64, 136);
    cbVencidas->Font().SetColor(clRed);
    cbAVencer = check(gbFiltrarParcelas, QStringLiteral("cbAVencer"), QStringLiteral("   A Vencer"), 8, 86, 136);

    auto* gbOrc = new TGroupBox(f);
    gbOrc->SetCaption(QStringLiteral("Filtro Orçamento"));
    gbOrc->SetBounds(256, 124, 152, 86);
    rbMostraOrc = radio(gbOrc, QStringLiteral("rbMostraOrc"), QStringLiteral("Mostra Orç."), 8, 18, 136);
    rbSomenteOrc = radio(gbOrc, QStringLiteral("rbSomenteOrc"), QStringLiteral("Somente Orç."), 8, 40, 136);
    rbNaoMostrar = radio(gbOrc, QStringLiteral("rbNaoMostrar"), QStringLiteral("Não Mostrar"), 8, 62, 136);
    rbMostraOrc->SetChecked(true);
    suiRadioGroup3 = new TRadioGroup(f);
    suiRadioGroup3->SetName(QStringLiteral("suiRadioGroup3"));
    suiRadioGroup3->SetCaption(QStringLiteral(" Exclusão "));
    suiRadioGroup3->SetBounds(8, 234, 240, 50);
    suiRadioGroup3->SetColumns(3);
    // The order of these three entries is the order of TExclusao, because Filtro casts the chosen
    // index straight to that type. Reordering the entries would silently change what is filtered.
    for (const char* t : {"Não Excl.", "Excluídos", "Todos"}) suiRadioGroup3->Items().Add(QString::fromUtf8(t));
    suiRadioGroup3->SetItemIndex(0);
    auto* rep = label(f, QStringLiteral("Reparcelamento"), 256, 216, 150);
    rep->setObjectName(QStringLiteral("lblReparcelamento"));
    rep->setAutoFillBackground(true);
    rep->setStyleSheet(QStringLiteral("background-color: rgb(199,199,199);"));

    label(f, QStringLiteral("NF/Nr.Cheque*"), 256, 240, 150);
    edtNF = edit(f, QStringLiteral("edtNF"), 256, 258, 152);
    edtNF->SetCharCase(ecUpperCase);
    label(f, QStringLiteral("Nr. Recibo"), 8, 288, 100);
    edtRecibo = edit(f, QStringLiteral("edtRecibo"), 8, 306, 100);
    suiCheckBox6 = check(f, QStringLiteral("suiCheckBox6"), QStringLiteral("Cheques"), 116, 306, 90);
    suiCheckBox16 = check(f, QStringLiteral("suiCheckBox16"), QStringLiteral("Contas"), 210, 306, 80);
    cbDespesa = check(f, QStringLiteral("cbDespesa"), QStringLiteral("Despesa"), 294, 306, 90);
    suiCheckBox6->SetChecked(true);
    suiCheckBox16->SetChecked(true);

    label(f, QStringLiteral("Valor"), 8, 334, 60);
    edtValor1 = edit(f, QStringLiteral("edtValor1"), 8, 352, 110);
    label(f, QStringLiteral("a"), 122, 356, 12);
    edtValor2 = edit(f, QStringLiteral("edtValor2"), 136, 352, 110);
    cbTodosValor = check(f, QStringLiteral("cbTodosValor"), QStringLiteral("Todos"), 254, 352, 80);
    cbTodosValor->SetChecked(true);
    label(f, QStringLiteral("Fornecedores"), 8, 380, 120);
    edtFornecedor = edit(f, QStringLiteral("edtFornecedor"), 8, 398, 240);
    edtFornecedor->SetCharCase(ecUpperCase);
    edtFornecedor->SetText(QStringLiteral("TODOS"));
    cbTodosFornecedor = check(f, QStringLiteral("cbTodosFornecedor"), QStringLiteral("Todos"), 254, 398, 80);
    cbTodosFornecedor->SetChecked(true);
    label(f, QStringLiteral("&Empresa"), 8, 426, 120);
    suiEdit20 = edit(f, QStringLiteral("suiEdit20"), 8, 444, 240);
    suiEdit20->SetCharCase(ecUpperCase);
    suiEdit20->SetText(QStringLiteral("TODAS"));
    suiEdit20->SetColor(TColor(0x80FFFF));
    label(f, QStringLiteral("Descrição"), 8, 472, 120);
    edtDescricao = edit(f, QStringLiteral("edtDescricao"), 8, 490, 400);
    edtDescricao->SetCharCase(ecUpperCase);
    edtDescricao->SetMaxLength(60);
    label(f, QStringLiteral("Veículos"), 256, 426, 120);
    edtVeiculo = edit(f, QStringLiteral("edtVeiculo"), 256, 444, 100);
    edtVeiculo->SetCharCase(ecUpperCase);
    edtVeiculo->SetText(QStringLiteral("TODOS"));
    cbTodosVeiculo = check(f, QStringLiteral("cbTodosVeiculo"), QStringLiteral("Todos"), 360, 444, 50);
    cbTodosVeiculo->SetChecked(true);

    const struct {
        TLista* List;
        const char *Name, *Caption;
        int Left, Top;
    } lists[] = {{&lstFuncionarios, "Funcionarios", "Funcionários", 8, 518},
                 {&lstDepartamentos, "Departamentos", "Departamentos", 208, 518},
                 {&lstGrupos, "Grupos", "Grupos", 8, 564},
                 {&lstUsuarios, "Usuarios", "Usuário que pagou", 208, 564}};
    for (const auto& l : lists) {
        label(f, QString::fromUtf8(l.Caption), l.Left, l.Top, 130);
        l.List->Lista = new TComboBox(f);
        l.List->Lista->SetName(QStringLiteral("cbx") + QLatin1String(l.Name));
        l.List->Lista->SetStyle(csDropDownList);
        l.List->Lista->SetBounds(l.Left, l.Top + 18, 130, 24);
        l.List->Todos = check(f, QStringLiteral("cbTodos") + QLatin1String(l.Name), QStringLiteral("Todos"),
                              l.Left + 134, l.Top + 18, 60);
        l.List->Todos->SetChecked(true);
        TLista* list = l.List;
        // The list of settling users is recognised by its address. It is the only one of the four
        // that also drives the "Pagas" box.
        const bool users = list == &lstUsuarios;
        // Choosing an entry other than "TODOS" unticks "Todos"; ticking it puts "TODOS" back. A
        // settling user implies settled instalments.
        list->Lista->OnChange = [this, list, users](TObject*) {
            const bool all = list->Lista->ItemIndex() <= 0;
            list->Todos->SetChecked(all);
            if (users) cbPagas->SetChecked(!all);
        };
        list->Todos->OnClick = [this, list, users](TObject*) {
            if (!list->Todos->Checked()) return;
            list->Lista->SetItemIndex(0);
            // The check on filling_ leaves "Pagas" alone while abretabelas or ZerarFiltro reset
            // the lists, as both set that box themselves.
            if (users && !filling_) cbPagas->SetChecked(false);
        };
        list->Lista->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
            if (key == VK_RETURN) {
                // Clearing the key marks Enter as handled, so that it only starts the search.
                key = 0;
                Filtrar();
            }
        };
    }
    label(f, QStringLiteral("Banco"), 8, 610, 100);
    cbxBanco = new TComboBox(f);
    cbxBanco->SetName(QStringLiteral("cbxBanco"));
    cbxBanco->SetStyle(csDropDownList);
    cbxBanco->SetBounds(8, 628, 190, 24);
    label(f, QStringLiteral("Tipo de Movimentação de Cheque"), 208, 610, 200);
    cbxMovCheque = new TComboBox(f);
    cbxMovCheque->SetName(QStringLiteral("cbxMovCheque"));
    cbxMovCheque->SetStyle(csDropDownList);
    cbxMovCheque->SetBounds(208, 628, 200, 24);
    cbxMovCheque->Items().Add(QStringLiteral("TODOS"));
    cbxMovCheque->SetItemIndex(0);
    for (TComboBox* c : {cbxBanco, cbxMovCheque})
        c->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
            if (key == VK_RETURN) {
                key = 0;
                Filtrar();
            }
        };

    suiButton13 = button(f, QStringLiteral("suiButton13"), QStringLiteral("&Filtrar"), 8, 664, 96);
    suiButton1 = button(f, QStringLiteral("suiButton1"), QStringLiteral("&Lançar"), 108, 664, 96);
    suiButton3 = button(f, QStringLiteral("suiButton3"), QStringLiteral("&Visualizar"), 208, 664, 96);
    zerar = button(f, QStringLiteral("zerar"), QStringLiteral("&Zerar Filtro"), 308, 664, 100);
    suiButton1->OnClick = [this](TObject*) { Lancar(); };

    Timer1 = new TTimer(this);
    // Starts switched off. IniciaSoma switches it on and Soma switches it off again, so each start
    // leads to one run.
    Timer1->SetEnabled(false);
    Timer1->SetInterval(1000);
    Timer1->OnTimer = [this](TObject*) { Soma(); };

    suiButton13->OnClick = [this](TObject*) { Filtrar(); };
    suiButton3->OnClick = [this](TObject*) { Visualizar(); };
    zerar->OnClick = [this](TObject*) { ZerarFiltro(); };
    btnExportar->OnClick = [this](TObject*) { Exportar(); };
    // The listing carries currency values, so it is searched again after the currencies screen has
    // closed. If no listing was open, none is started.
    suiButton4->OnClick = [this](TObject*) {
        TcadMoedasF moedas(this, db_);
        moedas.ShowModal();
        if (qryReceber->Active()) Filtrar();
    };
    // This box switches the accounts listing itself on and off: ticking it searches, unticking it
    // closes the query and empties the grid.
    suiCheckBox16->OnClick = [this](TObject*) {
        if (filling_) return;
        if (suiCheckBox16->Checked()) Filtrar();
        else qryReceber->Close();
    };
    suiRadioGroup3->OnClick = [this](TObject*) {
        // The visibility check keeps a change made before the form is shown from starting a search
        // while the lists are still empty.
        if (!filling_ && isVisible()) Filtrar();
    };
    // Leaving the start date fills in the end date that G::PeriodEnd gives for it, replacing what
    // was there. A start that does not read as a date leaves the end field untouched.
    suiMaskEdit5->OnExit = [this](TObject*) {
        rtl::TDateTime d = 0;
        if (rtl::TryStrToDate(suiMaskEdit5->Text().trimmed(), d))
            suiMaskEdit6->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), G::PeriodEnd(d)));
    };
    // Picking a day gives a period of that single day: both fields receive the same date. The
    // two-digit year matches the fields' mask.
    MonthCalendar1->OnChange = [this](TObject*) {
        const QString d = rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), MonthCalendar1->Date());
        suiMaskEdit5->SetText(d);
        suiMaskEdit6->SetText(d);
    };
    // Ticking clears both amounts; unticking changes nothing, so amounts being typed survive when
    // the edit fields untick this box.
    cbTodosValor->OnClick = [this](TObject*) {
        if (!cbTodosValor->Checked()) return;
        edtValor1->SetText(QString());
        edtValor2->SetText(QString());
    };
    for (TEdit* e : {edtValor1, edtValor2})
        e->OnChange = [this, e](TObject*) {
            if (!filling_ && !e->Text().trimmed().isEmpty()) cbTodosValor->SetChecked(false);
        };
    // The creditor, the vehicle and the company: typing opens the lookup with the typed text.
    edtFornecedor->OnChange = [this](TObject*) {
        // The guard is what stops a loop. EscolheFornecedor writes the chosen name into this same
        // box, which would otherwise open the lookup once more.
        if (!filling_) EscolheFornecedor();
    };
    edtFornecedor->OnClick = [this](TObject*) { edtFornecedor->SelectAll(); };
    edtFornecedor->OnExit = [this](TObject*) {
        if (edtFornecedor->Text().trimmed().isEmpty()) cbTodosFornecedor->SetChecked(true);
    };
    cbTodosFornecedor->OnClick = [this](TObject*) {
        // EscolheFornecedor also sets this box, under filling_, and does its own search
        // afterwards. Returning here keeps that from being a second one.
        if (!cbTodosFornecedor->Checked() || filling_) return;
        filling_ = true;
        edtFornecedor->SetText(QStringLiteral("TODOS"));
        filling_ = false;
        CreditorFilterCode = -1;
        if (isVisible()) Filtrar();
    };
    edtVeiculo->OnChange = [this](TObject*) {
        if (!filling_) EscolheVeiculo();
    };
    edtVeiculo->OnClick = [this](TObject*) { edtVeiculo->SelectAll(); };
    edtVeiculo->OnExit = [this](TObject*) {
        if (edtVeiculo->Text().trimmed().isEmpty()) cbTodosVeiculo->SetChecked(true);
    };
    cbTodosVeiculo->OnClick = [this](TObject*) {
        // Works as the creditor's box does: an untick, or a change made by the form itself, is
        // ignored.
        if (!cbTodosVeiculo->Checked() || filling_) return;
        filling_ = true;
        edtVeiculo->SetText(QStringLiteral("TODOS"));
        filling_ = false;
        VehicleFilterCode = -1;
        if (isVisible()) Filtrar();
    };
    suiEdit20->OnChange = [this](TObject*) {
        if (!filling_) EscolheEmpresa();
    };
    suiEdit20->OnClick = [this](TObject*) { suiEdit20->SelectAll(); };
    suiEdit20->OnExit = [this](TObject*) {
        if (!suiEdit20->Text().trimmed().isEmpty()) return;
        CompanyFilter = -1;
        filling_ = true;
        suiEdit20->SetText(QStringLiteral("TODAS"));
        filling_ = false;
    };

    // The grid: the sum after a moment of quiet, the sorting, Ctrl+A, Delete.
    suiDBGrid1->OnCellClick = [this](TColumn*) { IniciaSoma(1000); };
    suiDBGrid1->OnTitleClick = [this](TColumn* c) {
        if (c) TitleClick(c->FieldName());
    };
    suiDBGrid1->OnKeyDown = [this](TObject*, Word& key, TShiftState shift) {
        // Ctrl is required, so a plain letter A is left to the grid.
        if ((key == 'A' || key == VK_SELECT) && shift.Contains(ssCtrl)) {
            key = 0;
            SelecionarTodos();
        } else if (key == VK_UP || key == VK_DOWN) {
            // The arrow keys are not consumed, so the grid still moves. Each press restarts the
            // one-second wait, and holding a key down gives a single sum at the end instead of one
            // per row.
            IniciaSoma(1000);
        } else if (key == VK_DELETE) {
            key = 0;
            // Delete goes through the menu item, not directly to Excluir, so the key obeys the
            // same enabled state as the menu.
            if (TMenuItem* m = ItensMenu.value(QStringLiteral("&Excluir")); m && m->Enabled()) m->Click();
        }
    };
    suiDBGrid1->OnDrawColumnCell = [this](TObject*, const TRect& rect, int dataCol, TColumn* column,
                                          TGridDrawState state) {
        // RecNo counts from 1, while CorDaLinha and IconeUltimaParcela take record indexes from 0.
        const int rec = qryReceber->RecNo() - 1;
        const G::TCor cor = CorDaLinha(rec, (state & gdSelected) != 0);
        TCanvas* cv = suiDBGrid1->Canvas();
        if (cv) {
            // An invalid colour means that the row has none of its own, and the canvas keeps the
            // colour it already has. The font style is set for every cell, so a struck-out row
            // does not affect the next one.
            if (cor.Fundo.isValid()) cv->Brush().SetColor(QColorToColor(cor.Fundo));
            if (cor.Texto.isValid()) cv->Font().SetColor(QColorToColor(cor.Texto));
            cv->Font().SetStyle(cor.Riscado ? TFontStyles(fsStrikeOut) : TFontStyles(0));
        }
        suiDBGrid1->DefaultDrawColumnCell(rect, dataCol, column, state);
        // The grid's own drawing has no strike-out: the line goes through the text by hand.
        if (cv && cor.Riscado && column && column->Field()) {
            const QString text = column->Field()->DisplayText();
            if (!text.isEmpty()) {
                // The line is as long as the text but stays within the cell, 2 pixels from each
                // edge. In a cell 60 wide, a text of 80 gives a line of 56 and a text of 30 a line
                // of 30.
                const int w = std::min(cv->TextWidth(text), rect.width() - 4), y = rect.center().y();
                const int type = column->Field()->Value().typeId();
                // The alignment is derived from the value's type: whole numbers and doubles sit on
                // the right, everything else on the left. The line has to start where the text
                // does.
                const bool right = type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::Double;
                const int x = right ? rect.right() - 2 - w : rect.left() + 2;
                cv->Pen().SetColor(QColorToColor(cor.Texto));
                cv->MoveTo(x, y);
                cv->LineTo(x + w, y);
            }
        }
        // Drawn last, on top of the finished cell; earlier, the cell's own drawing would cover it.
        if (cv && column && column->FieldName() == QLatin1String("NUMERODEPARCELAS") && IconeUltimaParcela(rec))
            cv->Draw(rect.left() + 1, rect.top() + 3, LastInstalmentPicture());
    };

    OnShow = [this](TObject*) { FormShow(); };
    OnClose = [this](TObject*, TCloseAction&) { FormClose(); };
    // Needs the finished grid, because the menu is attached to it.
    BuildMenu();
    MontaPainelCheques();
    DoCreate();
}

TcadConsultaPagarF::~TcadConsultaPagarF()
{
    // The global is cleared only if it points to this form, so destroying another instance does
    // not disturb the console on show.
    if (cadConsultaPagarF == this) cadConsultaPagarF = nullptr;
    // Each data source goes before the query it refers to. Deleting a null pointer does nothing,
    // so the cheque pair needs no test.
    delete dsCheque;
    delete qryCheques;
    delete dsReceber;
    delete qryReceber;
}

// A nonzero Hoje takes the place of the system date. The filter, the row colours, the calendar and
// the settlement all ask here, so they agree on the same day.
rtl::TDateTime TcadConsultaPagarF::Today() const { return Hoje != 0 ? Hoje : rtl::Date(); }

// ---- The menu -----------------------------------------------------------------------------------

void TcadConsultaPagarF::BuildMenu()
{
    suiPopupMenu1 = new TPopupMenu(this);
    TMenuItem* root = suiPopupMenu1->Items();
    // Items are filed in ItensMenu under the caption they are created with, including the
    // ampersand. Later lookups must use exactly that text. Separators are not filed, as they share
    // one caption.
    auto add = [this](TMenuItem* parent, const QString& caption) {
        TMenuItem* m = parent->Add(caption);
        if (caption != QLatin1String("-")) ItensMenu.insert(caption, m);
        return m;
    };
    // The actions on the instalments come with the screens that carry them out.
    for (const char* c :
         {"&Baixar Parcela", "Alterar Data Baixa", "&Desfazer Pagamento", "&Excluir", "-", "Lançar Conta a Pagar",
          "Alterar", "Alterar Vencimento", "-", "&Imprimir Recibo", "Desfazer Recibo"})
        add(root, QString::fromUtf8(c))->SetEnabled(false);
    TMenuItem* baixar = ItensMenu.value(QStringLiteral("&Baixar Parcela"));
    // One item serves two actions, and its caption at the time of the click tells which.
    // PrepararMenu sets that caption from the current row, so the text here and there must stay
    // identical.
    baixar->OnClick = [this, baixar](TObject*) {
        if (baixar->Caption() == QLatin1String("Alterar Bai&xa")) AlterarBaixa();
        else BaixarParcela();
    };
    ItensMenu.value(QStringLiteral("&Excluir"))->OnClick = [this](TObject*) { Excluir(); };
    ItensMenu.value(QStringLiteral("&Desfazer Pagamento"))->OnClick = [this](TObject*) { DesfazerPagamento(); };
    TMenuItem* reparc = add(root, QStringLiteral("Reparcelamento"));
    add(reparc, QStringLiteral("Re&parcelamento"))->SetEnabled(false);
    add(reparc, QStringLiteral("Desfa&zer Reparcelamento"))->SetEnabled(false);
    for (const char* c : {"&Ver Cadastro", "* Visualizar Cheques *"})
        add(root, QString::fromUtf8(c))->SetEnabled(false);
    add(root, QStringLiteral("-"));
    add(root, QStringLiteral("Reordenar Colunas"))->OnClick = [this](TObject*) { ReordenarColunas(); };
    // States and captions are worked out each time the menu opens, as they depend on the row that
    // is current then.
    suiPopupMenu1->OnPopup = [this](TObject*) { PrepararMenu(); };
    suiDBGrid1->SetPopupMenu(suiPopupMenu1);
    LigaAcoes();
}

void TcadConsultaPagarF::PrepararMenu()
{
    // Filtrar empties this field, so an empty one means that no sum has been made since the last
    // search. One millisecond runs it almost at once, but still through the timer.
    if (suiEdit6->Text().trimmed().isEmpty()) IniciaSoma(1);
    if (!qryReceber->Active()) return;
    // With at most one row selected the actions work on the current row.
    if (suiDBGrid1->SelectedRows().size() <= 1 && !qryReceber->IsEmpty()) {
        // A single leftover selection may be on another row than the current one. It is dropped
        // and the current row selected, so the highlighted row is the one the action will use. Two
        // or more selected rows are left alone.
        for (int r : suiDBGrid1->SelectedRows()) suiDBGrid1->SelectRow(r, false);
        suiDBGrid1->SelectRow(qryReceber->RecNo() - 1, true);
    }
    // Looked up by the original caption, which stays the key even while the item reads "Alterar
    // Bai&xa".
    TMenuItem* baixar = ItensMenu.value(QStringLiteral("&Baixar Parcela"));
    const bool paga = !qryReceber->IsEmpty() &&
                      qryReceber->FieldByName(QStringLiteral("BO_RECEBIDA"))->AsString() == QLatin1String("S");
    // An empty listing also shows the alteration caption, but the item is disabled just below in
    // that case.
    baixar->SetCaption(paga || qryReceber->IsEmpty() ? QStringLiteral("Alterar Bai&xa")
                                                     : QStringLiteral("&Baixar Parcela"));
    baixar->SetEnabled(!qryReceber->IsEmpty() && PrincipalScreens::Available(QStringLiteral("TcadBaixaPagarF")));
    for (const char* c : {"&Desfazer Pagamento", "&Excluir"})
        ItensMenu.value(QString::fromUtf8(c))->SetEnabled(!qryReceber->IsEmpty());
    PreparaAcoes();
}

namespace {

// Reads one row of the listing into the form the settlement rules work on. Values are fetched by
// record index, so the query's current row does not move while several rows are collected. The
// index counts from 0 and must belong to a fetched record.
cadBaixaPagarRules::TLinhaConsole LinhaConsole(TQuery& q, int rec)
{
    auto v = [&](const char* n) { return q.RecordValue(rec, q.FieldByName(QLatin1String(n))); };
    // A null amount becomes 0, since a null QVariant converts to 0.0.
    auto money = [&](const char* n) { return rtl::Currency(v(n).toDouble()); };
    cadBaixaPagarRules::TLinhaConsole r;
    r.Chave = v("CD_CONTASPAGAR").toInt();
    // The creditor is COD_CLIENTE: COD_FORNECEDOR of the older register is null on every row.
    r.Fornecedor = v("COD_CLIENTE").toInt();
    r.Paga = v("BO_RECEBIDA").toString() == QLatin1String("S");
    r.PgtoCodigo = v("PGTO_CODIGO").toInt();
    r.Parcela = money("VLR_PARCELA");
    // Its value in reais, at rate 1 without a currency.
    r.Convertido = money("MOEDA_VALOR_SOMA");
    // The due date may arrive as a date and time or as a plain day number, and both end up as a
    // TDateTime. When it is null, Vencimento keeps its default.
    const QVariant venc = v("DT_VENCIMENTO");
    if (!venc.isNull())
        r.Vencimento = venc.canConvert<QDateTime>() && venc.toDateTime().isValid()
                           ? rtl::QDateTimeToDateTime(venc.toDateTime())
                           : venc.toDouble();
    // A missing department is marked with -1, so it is not confused with a code of 0.
    r.Departamento = v("COD_DEPARTAMENTO").isNull() ? -1 : v("COD_DEPARTAMENTO").toInt();
    cadBaixaPagarRules::TValores& p = r.Valores;
    p.Dinheiro = money("VL_REC_DINHEIRO");
    p.Banco = money("VL_REC_BANCO");
    p.Cheque = money("VL_REC_CHEQUE");
    p.TrocoDinheiro = money("VL_TROCO_DINHEIRO");
    p.TrocoCredito = money("VL_TROCO_CREDCLI");
    p.TrocoCheque = money("VL_TROCO_CHEQUE");
    p.Juros = money("VLR_JUROS");
    p.Desconto = money("VLR_DESCONTO");
    return r;
}

} // namespace

void TcadConsultaPagarF::BaixarParcela()
{
    // The action needs a current row and the main form, because the settlement screen is opened
    // through principalF.
    if (!qryReceber->Active() || qryReceber->IsEmpty() || !principalF) return;
    // The authorising user lasts this action only.
    const std::unique_ptr<void, void (*)(void*)> fim(this, [](void*) {
        // Runs on every way out of the method, including a refused right and refused rows. The
        // pointer holds "this" only to be non-null, as a unique_ptr does not call its deleter for
        // null; nothing is freed.
        if (dadosF) dadosF->AuthorisingUserCode = -1;
    });
    if (!Direito(QStringLiteral("BAIXA_PAGAR"), QStringLiteral("BAIXAR PARCELA PAGAR"))) return;
    // With fewer than two rows selected the current row is settled, whichever one is highlighted.
    std::vector<int> rows = suiDBGrid1->SelectedRows();
    if (rows.size() < 2) rows = {qryReceber->RecNo() - 1};
    QList<cadBaixaPagarRules::TLinhaConsole> linhas;
    for (int r : rows) linhas << LinhaConsole(*qryReceber, r);
    const int atual = qryReceber->FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger();
    // The rules receive all chosen rows, the creditor of the current row and today's date. They
    // answer with either a refusal text or the keys and amounts to settle.
    const cadBaixaPagarRules::TPedidoConsole p = cadBaixaPagarRules::ConsoleSettlement(linhas, atual, Today());
    if (!p.Recusa.isEmpty()) {
        MessageDlg(p.Recusa, mtInformation, {mbOK});
        // After a refusal the listing is read afresh, so the user decides again on current rows.
        // This also drops the sum of the old selection.
        Filtrar();
        return;
    }
    // The request is shared with the settlement screen. It is first reset to defaults, so that
    // nothing from an earlier settlement or alteration, such as AlterationMode or the presets, is
    // carried into this one.
    auto& r = PayablesScreens::SettlementRequest();
    r = PayablesScreens::TSettlementRequest();
    r.Key = p.Chaves.last();
    r.OpenedFromConsole = true;
    r.BaseAmount = p.Base;
    // Chaves and Convertidos run in parallel: entry i of one belongs to entry i of the other. The
    // key set above is the last of them, so an accepted request must hold at least one.
    for (int i = 0; i < p.Chaves.size(); ++i) r.Instalments.append({p.Chaves[i], p.Convertidos[i]});
    r.Vencimento = p.Vencimento;
    r.DiasAtraso = p.DiasAtraso;
    r.Department = p.Departamento;
    PrincipalScreens::Open(QStringLiteral("TcadBaixaPagarF"), *principalF);
    Filtrar();
}

void TcadConsultaPagarF::AlterarBaixa()
{
    if (!qryReceber->Active() || qryReceber->IsEmpty() || !principalF) return;
    std::vector<int> rows = suiDBGrid1->SelectedRows();
    if (rows.size() < 2) rows = {qryReceber->RecNo() - 1};
    QList<cadBaixaPagarRules::TLinhaConsole> linhas;
    for (int r : rows) linhas << LinhaConsole(*qryReceber, r);
    // Counts the instalments still in force under the payment of the last chosen row; without a
    // payment code it stays 0. If payment 15 covers three instalments and one has the status
    // OCULTA, the result is 2. COALESCE is needed because a comparison with a null status is not
    // true in SQL, and such a row would drop out of the count.
    int vivas = 0;
    if (linhas.last().PgtoCodigo > 0)
        vivas = db_->QueryValue(QStringLiteral("SELECT COUNT(1) FROM PARCELAS_PAGAR WHERE PGTO_CODIGO = ? AND "
                                               "USUARIO_EXCLUIU IS NULL AND COALESCE(STATUS, '') <> 'OCULTA'"),
                                {linhas.last().PgtoCodigo})
                    .toInt();
    // The rules judge the chosen rows together with the count above, which the rows alone do not
    // reveal, as the listing may show only part of a payment.
    const cadBaixaPagarRules::TPedidoConsole p = cadBaixaPagarRules::ConsoleResettlement(linhas, vivas);
    if (!p.Recusa.isEmpty()) {
        MessageDlg(p.Recusa, mtInformation, {mbOK});
        // Unlike BaixarParcela, a refusal here leaves the listing and the selection as they were.
        return;
    }
    auto& r = PayablesScreens::SettlementRequest();
    r = PayablesScreens::TSettlementRequest();
    r.Key = p.Chaves.last();
    // Tells the settlement screen that an existing payment is being changed. PreviousPaymentCode
    // and Presets below carry that payment's code and its earlier values.
    r.AlterationMode = true;
    r.BaseAmount = p.Base;
    for (int i = 0; i < p.Chaves.size(); ++i) r.Instalments.append({p.Chaves[i], p.Convertidos[i]});
    r.Department = p.Departamento;
    r.PreviousPaymentCode = p.PgtoCodigo;
    r.Presets = p.Presets;
    PrincipalScreens::Open(QStringLiteral("TcadBaixaPagarF"), *principalF);
    Filtrar();
}

// ---- Show and close -----------------------------------------------------------------------------

void TcadConsultaPagarF::PintaTitulos(const QString& sorted)
{
    // Gives the sorted column's title its own colour and the others the common one. An empty name
    // matches no column, so FormShow uses it to paint them all alike.
    for (int i = 0; i < suiDBGrid1->ColumnCount(); ++i) {
        TColumn* c = suiDBGrid1->Columns(i);
        c->SetTitleColor(QColorToColor(c->FieldName() == sorted ? G::SortedTitleColour() : G::TitleColour()));
    }
    suiDBGrid1->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { color: white; }"));
}

void TcadConsultaPagarF::FormShow()
{
    PintaTitulos(QString());
    // Must be read before AplicaLayout, which uses the count to decide whether the currency
    // columns are shown.
    CurrencyCount = db_->QueryValue(QStringLiteral("SELECT COUNT(*) FROM CAD_MOEDA")).toInt();
    AplicaLayout();
    MonthCalendar1->SetDate(Today());
    SortColumn = QStringLiteral("PARCELAS_PAGAR.DT_VENCIMENTO");
    ChequeSortColumn = QStringLiteral("DT_PREDATADO");
    cbxBanco->Items().Clear();
    cbxBanco->Items().Add(QStringLiteral("TODOS"));
    {
        TQuery q(db_);
        q.SQL.Add(QStringLiteral("SELECT BANCO FROM BANCOS ORDER BY BANCO"));
        q.Open();
        for (; !q.Eof(); q.Next()) cbxBanco->Items().Add(q.Fields(0)->AsString());
    }
    cbxBanco->SetItemIndex(0);
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect area = s->availableGeometry();
        // Fills the free screen area, but never less than the 1280 by 760 the controls are laid
        // out for. On a screen 1024 wide the form is still 1280 wide.
        SetBounds(area.left(), area.top(), std::max(area.width(), 1280), std::max(area.height(), 760));
    }
    // Has to be worked out before abretabelas, because that method uses up and clears
    // EmployeeNameFilter.
    const bool filtrar = !EmployeeNameFilter.isEmpty() || FilterOnShow;
    abretabelas();
    if (filtrar) {
        // Set after abretabelas, which unticks "Pagas" as part of its defaults. Settled
        // instalments are included in a search another screen asked for.
        cbPagas->SetChecked(true);
        Filtrar();
    }
    if (!PaymentCodeFilter.isEmpty()) {
        // A payment code belongs to settled instalments, so the search would miss them with
        // "Pagas" unticked.
        cbPagas->SetChecked(true);
        Filtrar();
    }
    suiDBGrid1->SetFocus();
    // A salary settlement of the employee expenses starts its entry at once.
    if (SalaryEntryMode) suiButton1->Click();
}

void TcadConsultaPagarF::abretabelas()
{
    // Holds for the whole method: the resets below must not start searches or change "Pagas"
    // through the handlers.
    filling_ = true;
    auto fill = [this](TLista& l, const QString& sql) {
        l.Lista->Items().Clear();
        l.Codigos.clear();
        l.Lista->Items().Add(QStringLiteral("TODOS"));
        l.Codigos << -1;
        TQuery q(db_);
        q.SQL.SetText(sql);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            l.Codigos << q.Fields(0)->AsInteger();
            l.Lista->Items().Add(q.Fields(1)->AsString());
        }
        l.Lista->SetItemIndex(0);
        l.Todos->SetChecked(true);
    };
    fill(lstFuncionarios,
         QStringLiteral("SELECT COD_FUNCIONARIO, NM_FUNCIONARIO FROM FUNCIONARIO WHERE FUNC_STATUS = 'ATIVO' "
                        "ORDER BY NM_FUNCIONARIO"));
    if (!EmployeeNameFilter.isEmpty()) {
        // An employee that is not listed leaves the list on "TODOS".
        const int i = lstFuncionarios.Lista->Items().IndexOf(EmployeeNameFilter);
        if (i > 0) {
            lstFuncionarios.Lista->SetItemIndex(i);
            lstFuncionarios.Todos->SetChecked(false);
        }
        // The name is a one-time request; clearing it keeps a later refill of the lists from
        // choosing the employee again.
        EmployeeNameFilter.clear();
    }
    fill(lstUsuarios, QStringLiteral("SELECT CODIGO, LOGIN FROM USUARIOS ORDER BY LOGIN"));
    fill(lstDepartamentos,
         QStringLiteral("SELECT COD_DEPARTAMENTO, DEPARTAMENTO FROM DEPARTAMENTOS ORDER BY DEPARTAMENTO"));
    SortColumn = QStringLiteral("DT_VENCIMENTO");
    fill(lstGrupos,
         QStringLiteral(
             "SELECT DISTINCT COD_SETOR, SETOR FROM SETORES WHERE COD_SETOR > 0 OR COD_SETOR IN (-2, -11, -20) "
             "ORDER BY SETOR"));
    // The starting state shows open instalments only, both overdue and not yet due.
    cbPagas->SetChecked(false);
    cbAPagar->SetChecked(true);
    cbVencidas->SetChecked(true);
    cbAVencer->SetChecked(true);
    filling_ = false;
}

void TcadConsultaPagarF::FormClose()
{
    // Stops a pending sum, so that Soma does not run on a form already closed.
    Timer1->SetEnabled(false);
    GravaLayout();
}

// ---- Column layout and zoom ---------------------------------------------------------------------

QString TcadConsultaPagarF::LayoutFile() const
{
    // The layout file's folder is the first one known of ProgramFolder, dadosF's working folder
    // and the current directory. Reading and writing both go through this method, so they meet in
    // the same file.
    const QString folder =
        !ProgramFolder.isEmpty()
            ? ProgramFolder
            : (dadosF && !dadosF->WorkingFolder().isEmpty() ? dadosF->WorkingFolder() : QDir::currentPath());
    return win::ResolveCase(QDir(folder).filePath(QString::fromLatin1(G::kLayoutFile)));
}

void TcadConsultaPagarF::AplicaLayout()
{
    QList<G::TColuna> designed = G::DesignedColumns();
    QList<G::TColuna> columns = designed;
    if (QFile::exists(LayoutFile())) {
        rtl::TIniFile ini(LayoutFile());
        columns = G::ReadLayout(ini, designed, CurrencyCount);
        // The font size is optional in the file; without one the present size stays.
        if (const std::optional<int> size = G::ReadFontSize(ini)) SetFonts(*size);
    } else {
        // With no saved layout the designed columns are used, and the currency columns appear only
        // if more than one currency is registered.
        for (G::TColuna& c : columns)
            if (G::IsCurrencyColumn(c.Campo)) c.Visivel = CurrencyCount > 1;
    }
    // The constructor has already added the designed columns, so they are removed first or each
    // would appear twice.
    suiDBGrid1->ClearColumns();
    for (const G::TColuna& c : columns) suiDBGrid1->AddColumn(c.Campo, c.Titulo, c.Largura)->SetVisible(c.Visivel);
    PintaTitulos(QStringLiteral("DT_VENCIMENTO"));
}

void TcadConsultaPagarF::GravaLayout()
{
    // The columns in the order the user sees them.
    QList<G::TColuna> columns;
    QHeaderView* header = suiDBGrid1->horizontalHeader();
    for (int v = 0; v < suiDBGrid1->ColumnCount(); ++v) {
        // Dragging a title changes only the visual order in the header, not the column's index in
        // the grid. If the third column is dragged to the front, v = 0 gives logical index 2 and
        // that column is saved first.
        const int logical = header->logicalIndex(v);
        // When the header has no valid section for this position, as logicalIndex returns -1 then,
        // the position itself is used as the index.
        TColumn* c = suiDBGrid1->Columns(logical >= 0 && logical < suiDBGrid1->ColumnCount() ? logical : v);
        columns << G::TColuna{c->FieldName(), c->TitleCaption(), c->Width(), c->Visible()};
    }
    rtl::TIniFile ini(LayoutFile());
    // ReopenRequested is passed along because the console is then opened again with the designed
    // layout, not the one now on screen.
    G::WriteLayout(ini, columns, FontSize(), ReopenRequested);
}

int TcadConsultaPagarF::FontSize() const { return suiDBGrid1->Font().Size(); }

// The header has a font of its own and does not follow the grid's, so both are set. FontSize reads
// the grid's only, which is why they must change together.
void TcadConsultaPagarF::SetFonts(int size)
{
    suiDBGrid1->Font().SetSize(size);
    QFont f = suiDBGrid1->horizontalHeader()->font();
    f.setPointSize(size);
    suiDBGrid1->horizontalHeader()->setFont(f);
}

void TcadConsultaPagarF::Zoom(int delta) { SetFonts(G::ZoomStep(FontSize(), delta)); }

void TcadConsultaPagarF::ReordenarColunas()
{
    // The flag comes before Close, because closing runs FormClose, and GravaLayout reads the flag
    // there. RegisterScreen reads it afterwards to decide on the second opening.
    ReopenRequested = true;
    Close();
}

// ---- Search -------------------------------------------------------------------------------------

std::optional<int> TcadConsultaPagarF::TLista::Codigo() const
{
    const int i = Lista->ItemIndex();
    if (Todos->Checked() || i <= 0 || i >= Codigos.size()) return std::nullopt;
    return Codigos.at(i);
}

QString TcadConsultaPagarF::TLista::Texto() const
{
    // Used for the employee, who is filtered by name and not by code. An empty string stands for
    // everyone.
    const int i = Lista->ItemIndex();
    return Todos->Checked() || i <= 0 ? QString() : Lista->Text();
}

// Takes a snapshot of the controls and changes nothing. Amounts and dates go in as typed text;
// reading and refusing them is left to Build.
TFiltro TcadConsultaPagarF::Filtro() const
{
    TFiltro f;
    f.DataInicial = DateText(suiMaskEdit5);
    f.DataFinal = DateText(suiMaskEdit6);
    // The due date is the fallback when none of the other three is chosen, matching the form's
    // starting state.
    f.TipoData = rbConta->Checked()       ? TTipoData::Conta
                 : rbPagamento->Checked() ? TTipoData::Pagamento
                 : rbExclusao->Checked()  ? TTipoData::Exclusao
                                          : TTipoData::Vencimento;
    f.Pagas = cbPagas->Checked();
    f.APagar = cbAPagar->Checked();
    f.Vencidas = cbVencidas->Checked();
    f.AVencer = cbAVencer->Checked();
    f.Orcamento = rbSomenteOrc->Checked()   ? TOrcamento::Somente
                  : rbNaoMostrar->Checked() ? TOrcamento::NaoMostrar
                                            : TOrcamento::Todos;
    f.Exclusao = TExclusao(std::clamp(suiRadioGroup3->ItemIndex(), 0, 2));
    f.Nf = edtNF->Text().trimmed();
    f.Recibo = edtRecibo->Text().trimmed();
    f.Descricao = edtDescricao->Text().trimmed();
    if (!cbTodosValor->Checked()) {
        f.Valor1 = edtValor1->Text().trimmed();
        f.Valor2 = edtValor2->Text().trimmed();
    }
    if (!cbTodosFornecedor->Checked() && edtFornecedor->Text().trimmed() != QLatin1String("TODOS"))
        f.Credor = CreditorFilterCode;
    if (!cbTodosVeiculo->Checked() && edtVeiculo->Text().trimmed() != QLatin1String("TODOS"))
        f.Veiculo = VehicleFilterCode;
    f.Grupo = lstGrupos.Codigo();
    f.UsuarioPagou = lstUsuarios.Codigo();
    f.Departamento = lstDepartamentos.Codigo();
    f.Funcionario = lstFuncionarios.Texto();
    f.CodigoPagamento = PaymentCodeFilter;
    f.Empresa = CompanyFilter;
    f.Cheques = suiCheckBox6->Checked();
    f.Despesa = cbDespesa->Checked();
    f.ImprimirGrupo = cbImprimirGrupo->Checked();
    f.AgruparFornecedor = cbAgruparFornec->Checked();
    f.AgruparPlano = cbAgruparPlano->Checked();
    f.VisualizarHabilitado = suiButton3->Enabled();
    f.GruposEscolhidos = GruposEscolhidos;
    f.SortColumn = SortColumn;
    f.Hoje = Today();
    return f;
}

// Runs the search for the current state of the controls. A chosen cheque movement closes the
// accounts listing; otherwise the listing is rebuilt if the "Contas" box is ticked. The cheque
// panel is placed afterwards in both cases, but not when Build refuses the filter.
void TcadConsultaPagarF::Filtrar()
{
    if (dadosF && dadosF->qryEmpresa && dadosF->qryEmpresa->Active()) dadosF->qryEmpresa->First();
    // A cheque movement chosen: the cheques fill the page.
    const bool soCheques = cbxMovCheque->ItemIndex() > 0;
    suiDBGrid1->SetVisible(!soCheques);
    if (soCheques) {
        qryReceber->Close();
    } else if (suiCheckBox16->Checked()) {
        const TBusca b = Build(Filtro());
        if (!b.Ok()) {
            // The old rows are removed before the message appears, so they are not taken for the
            // result of the refused filter.
            qryReceber->Close();
            MessageDlg(b.Erro, mtWarning, {mbOK});
            // A period date that does not read keeps the focus in its box.
            if (b.Erro == QStringLiteral("Data inicial inválida!") && suiMaskEdit5->CanFocus())
                suiMaskEdit5->SetFocus();
            else if (b.Erro == QStringLiteral("Data final inválida!") && suiMaskEdit6->CanFocus())
                suiMaskEdit6->SetFocus();
            return;
        }
        // The query is closed before it receives a new statement and parameters, and opened again
        // after that.
        qryReceber->Close();
        ApplyListing(b, *qryReceber);
        qryReceber->Open();
        // Stored only after the listing has opened, so busca_ describes the last search that
        // really produced rows.
        busca_ = b;
        // The old sum belonged to rows that are gone. PrepararMenu also takes the empty field as a
        // sign that a new sum is due.
        suiEdit6->SetText(QString());
        // The totals come from statements of their own and not from adding up the grid, so they
        // cover the whole result even when the listing is read in pages.
        MostraTotais(RunTotals(*db_, b));
        qryReceber->First();
    }
    ColocaPainelCheques();
    // The cheque listing spends the payment code in that same search.
    if (suiCheckBox6->Checked()) FiltrarCheques();
}

void TcadConsultaPagarF::MostraTotais(const TPainel& p)
{
    lblTotalContas->SetCaption(p.TotalContas);
    lblSomaParcelas->SetCaption(p.SomaParcelas);
    lblJuros->SetCaption(p.Juros);
    lblDescontos->SetCaption(p.Descontos);
    lblPagas->SetCaption(p.Pagas);
    lblAPagar->SetCaption(p.APagar);
    lblCartaoCred->SetCaption(p.CartaoCred);
    lblCartaoDeb->SetCaption(p.CartaoDeb);
    lblTotCartao->SetCaption(p.TotCartao);
}

void TcadConsultaPagarF::ZerarFiltro()
{
    // Without the flag, each text and box reset below could open a lookup or start a search. The
    // listing on screen is not searched again here; the reset takes effect with the next search.
    filling_ = true;
    CompanyFilter = -1;
    suiEdit20->SetText(QStringLiteral("TODAS"));
    cbPagas->SetChecked(false);
    cbAPagar->SetChecked(true);
    cbVencidas->SetChecked(true);
    cbAVencer->SetChecked(true);
    for (TEdit* e :
         std::initializer_list<TEdit*>{edtDescricao, suiMaskEdit5, suiMaskEdit6, edtNF, edtValor1, edtValor2})
        e->SetText(QString());
    cbTodosValor->SetChecked(true);
    for (TLista* l : {&lstUsuarios, &lstGrupos, &lstFuncionarios, &lstDepartamentos}) {
        l->Todos->SetChecked(true);
        l->Lista->SetItemIndex(0);
    }
    cbTodosVeiculo->SetChecked(true);
    edtVeiculo->SetText(QStringLiteral("TODOS"));
    VehicleFilterCode = -1;
    cbTodosFornecedor->SetChecked(true);
    edtFornecedor->SetText(QStringLiteral("TODOS"));
    CreditorFilterCode = -1;
    rbVencimento->SetChecked(true);
    filling_ = false;
}

void TcadConsultaPagarF::TitleClick(const QString& field)
{
    PintaTitulos(field);
    // Set before Filtrar, which copies it into the filter. A name that the listing does not offer
    // for sorting ends up as the due date, through SortExpression.
    SortColumn = field;
    Filtrar();
}

// ---- Filter lookups -----------------------------------------------------------------------------

void TcadConsultaPagarF::EscolheFornecedor()
{
    // An emptied box only forgets the creditor, without opening the lookup or searching, so the
    // user can clear it and type again. Any other text is handed to the lookup as its starting
    // text, so the first letter typed is not lost.
    const QString typed = edtFornecedor->Text();
    if (typed.trimmed().isEmpty()) {
        CreditorFilterCode = -1;
        return;
    }
    TcadBuscaClienteF lookup(this, db_);
    lookup.SuppliersOnly = true;
    lookup.suiEdit1->SetText(typed);
    lookup.ShowModal();
    if (dadosF) dadosF->KeepEnterKey = false;
    // Name and box are written under the flag; otherwise the name would open the lookup again and
    // the box would search. The one search comes at the end, after the flag is lowered.
    filling_ = true;
    CreditorFilterCode = lookup.CustomerCode;
    edtFornecedor->SetText(lookup.CustomerCode >= 0 ? lookup.CustomerName : QStringLiteral("TODOS"));
    edtFornecedor->SetHint(edtFornecedor->Text());
    cbTodosFornecedor->SetChecked(lookup.CustomerCode < 0);
    filling_ = false;
    Filtrar();
}

void TcadConsultaPagarF::EscolheVeiculo()
{
    const QString typed = edtVeiculo->Text();
    if (typed.trimmed().isEmpty()) {
        VehicleFilterCode = -1;
        return;
    }
    TcadBuscaVeiculoF lookup(this, db_);
    lookup.suiEdit1->SetText(typed);
    lookup.ShowModal();
    if (dadosF) dadosF->KeepEnterKey = false;
    filling_ = true;
    VehicleFilterCode = lookup.VehicleCode;
    edtVeiculo->SetText(lookup.VehicleCode >= 0 ? lookup.VehicleText : QStringLiteral("TODOS"));
    edtVeiculo->SetHint(edtVeiculo->Text());
    cbTodosVeiculo->SetChecked(lookup.VehicleCode < 0);
    filling_ = false;
    Filtrar();
}

void TcadConsultaPagarF::EscolheEmpresa()
{
    // Unlike the creditor's lookup, this one opens for an empty text too and ends without a
    // search; it only moves on to the next control.
    CompanyFilter = -1;
    TcadBuscaEmpresaF lookup(this, db_);
    // "TODAS" is a placeholder and no company name, so the lookup starts empty instead of
    // searching for that word.
    lookup.FlatEdit8->SetText(suiEdit20->Text().trimmed() == QLatin1String("TODAS") ? QString() : suiEdit20->Text());
    lookup.ShowModal();
    if (dadosF) dadosF->KeepEnterKey = false;
    CompanyFilter = lookup.CompanyCode;
    filling_ = true;
    suiEdit20->SetText(lookup.CompanyCode >= 0 ? lookup.TradeName : QStringLiteral("TODAS"));
    suiEdit20->SetHint(suiEdit20->Text());
    filling_ = false;
    if (isVisible()) SelectNext(suiEdit20);
}

// ---- Rows: colours, the sum, select all -----------------------------------------------------------

G::TCor TcadConsultaPagarF::CorDaLinha(int recIndex, bool selecionada) const
{
    // A record index outside the listing, or a closed query, still gets a colour: the one for a
    // row with default values.
    G::TLinhaCor r;
    if (!qryReceber->Active() || recIndex < 0 || recIndex >= qryReceber->RecordCount())
        return G::CellColour(r, selecionada, Today());
    // A column that the listing lacks gives a null value instead of an error, so the row is
    // coloured as if that mark were not set.
    auto value = [&](const char* name) {
        TField* f = qryReceber->FindField(QLatin1String(name));
        return f ? qryReceber->RecordValue(recIndex, f) : QVariant();
    };
    // Null and blank text both count as not set; a field holding only spaces does not mark a row
    // as deleted or renegotiated.
    auto set = [&](const char* name) {
        const QVariant v = value(name);
        return !v.isNull() && !v.toString().trimmed().isEmpty();
    };
    const QVariant venc = value("DT_VENCIMENTO");
    // The due date may come as a date, as a date and time or as a day number. All are brought to
    // TDateTime, so that CellColour can compare them with today.
    if (venc.typeId() == QMetaType::QDate) r.DtVencimento = rtl::QDateTimeToDateTime(QDateTime(venc.toDate(), QTime()));
    else if (venc.typeId() == QMetaType::QDateTime) r.DtVencimento = rtl::QDateTimeToDateTime(venc.toDateTime());
    else if (!venc.isNull()) r.DtVencimento = venc.toDouble();
    r.Paga = value("BO_RECEBIDA").toString() == QLatin1String("S");
    r.Orcamento = value("BO_ORCAMENTO").toString() == QLatin1String("S");
    // Either mark is enough: a user recorded as having deleted the row, or the flag EXCLUIDO set
    // to "S".
    r.Excluida = set("USUARIO_EXCLUIU") || value("EXCLUIDO").toString() == QLatin1String("S");
    r.Reparcelada = set("REPARCELAMENTO");
    return G::CellColour(r, selecionada, Today());
}

bool TcadConsultaPagarF::IconeUltimaParcela(int recIndex) const
{
    // Painting can ask for a record that is no longer there, so closed queries and out-of-range
    // indexes get no picture.
    if (!qryReceber->Active() || recIndex < 0 || recIndex >= qryReceber->RecordCount()) return false;
    return G::LastInstalmentIcon(
        qryReceber->RecordValue(recIndex, qryReceber->FieldByName(QStringLiteral("NR_PARCELA"))).toInt(),
        qryReceber->RecordValue(recIndex, qryReceber->FieldByName(QStringLiteral("NUMERODEPARCELAS"))).toInt());
}

// Switching off before switching on restarts the wait from zero. Three clicks within a second
// therefore lead to one sum, a second after the last of them.
void TcadConsultaPagarF::IniciaSoma(int ms)
{
    Timer1->SetEnabled(false);
    Timer1->SetInterval(ms);
    Timer1->SetEnabled(true);
}

void TcadConsultaPagarF::Soma()
{
    // The timer would fire again at each interval, so it is stopped first, even when there turns
    // out to be nothing to sum.
    Timer1->SetEnabled(false);
    if (!qryReceber->Active() || qryReceber->IsEmpty()) return;
    ++SomasFeitas;
    TField* valor = qryReceber->FieldByName(QStringLiteral("MOEDA_VALOR"));
    TField* parcela = qryReceber->FieldByName(QStringLiteral("VLR_PARCELA"));
    auto row = [&](int rec) {
        const QVariant v = qryReceber->RecordValue(rec, valor);
        // A null MOEDA_VALOR is passed on as no value, not as 0, so SelectionSum can tell the two
        // apart. The instalment's own amount goes with it in either case.
        return G::TValorLinha{v.isNull() ? std::nullopt : std::optional<double>(v.toDouble()),
                              qryReceber->RecordValue(rec, parcela).toDouble()};
    };
    const std::vector<int> rows = suiDBGrid1->SelectedRows();
    QList<G::TValorLinha> values;
    // As in the settlement, fewer than two selected rows means the current row. Its index is RecNo
    // minus 1.
    if (rows.size() < 2) {
        values << row(qryReceber->RecNo() - 1);
    } else {
        // The grid stays frozen while the rows are added.
        qryReceber->DisableControls();
        suiDBGrid1->SetEnabled(false);
        ProgressBar1->SetMin(0);
        ProgressBar1->SetMax(int(rows.size()));
        ProgressBar1->SetPosition(0);
        for (int r : rows) {
            values << row(r);
            ProgressBar1->StepIt();
        }
        // The grid is enabled again before the dataset's controls are released, the reverse of the
        // order in which they were stopped.
        suiDBGrid1->SetEnabled(true);
        qryReceber->EnableControls();
    }
    suiEdit6->SetText(G::Money(G::SelectionSum(values)));
}

void TcadConsultaPagarF::SelecionarTodos()
{
    if (!qryReceber->Active() || qryReceber->IsEmpty()) return;
    // The listing can be read in pages, and RecordCount covers what has been fetched. Without this
    // step only the rows loaded so far would be selected.
    qryReceber->FetchAll();
    for (int r = 0; r < qryReceber->RecordCount(); ++r) suiDBGrid1->SelectRow(r, true);
    const QPoint at = suiDBGrid1->mapToGlobal(QPoint(100, 150));
    // Offers the actions for the new selection right away, at a fixed place in the grid, since no
    // mouse click gives a position.
    suiPopupMenu1->Popup(at.x(), at.y());
    IniciaSoma(1);
}

// ---- Export ---------------------------------------------------------------------------------------

QString TcadConsultaPagarF::ExportFile() const
{
    // The file name is fixed, so each export to the same folder goes to the same file. Without an
    // ExportFolder the system's temporary folder is used.
    return QDir(ExportFolder.isEmpty() ? QDir::tempPath() : ExportFolder).filePath(QStringLiteral("contas_pagar.xlsx"));
}

// Exports the visible columns in the order shown on screen, with all rows of the listing and not
// just the selected ones. Returns false if no listing is open or the file could not be written; an
// empty listing still gives a sheet with headings.
bool TcadConsultaPagarF::Exportar()
{
    if (!qryReceber->Active()) return false;
    // Fetches the remaining pages first, otherwise rows the user has not scrolled to would be left
    // out.
    qryReceber->FetchAll();
    QList<TField*> fields;
    QStringList labels;
    QHeaderView* header = suiDBGrid1->horizontalHeader();
    for (int v = 0; v < suiDBGrid1->ColumnCount(); ++v) {
        // Translates the position on screen into the column's index, as GravaLayout does, so
        // dragged columns are exported where the user put them.
        const int logical = header->logicalIndex(v);
        TColumn* c = suiDBGrid1->Columns(logical >= 0 && logical < suiDBGrid1->ColumnCount() ? logical : v);
        if (!c->Visible()) continue;
        TField* f = qryReceber->FindField(c->FieldName());
        // A column without a field in the result is left out of both lists, which keeps headings
        // and cells aligned.
        if (!f) continue;
        fields << f;
        labels << f->GetDisplayLabel();
    }
    QList<QStringList> rows;
    for (int r = 0; r < qryReceber->RecordCount(); ++r) {
        QStringList line;
        // The display text is taken, so dates and amounts appear in the file as they are formatted
        // in the grid.
        for (TField* f : fields) line << qryReceber->RecordDisplayText(r, f);
        rows << line;
    }
    const QString path = ExportFile();
    QString erro;
    if (!G::Export(labels, rows).SaveToFile(path, &erro)) {
        MessageDlg(QStringLiteral("Não foi possível exportar a planilha: ") + erro, mtError, {mbOK});
        return false;
    }
    win::ShellExecute(QStringLiteral("open"), path, QString(), QString(), win::SW_SHOWMAXIMIZED);
    return true;
}

// ---- Registration ---------------------------------------------------------------------------------

namespace cadConsultaPagarU {

// Registers the function that runs when the console is opened by name. The form lives on the stack
// for one round and is destroyed before the next one begins.
void RegisterScreen()
{
    PrincipalScreens::Register(QStringLiteral("TcadConsultaPagarF"), [](TprincipalF&) {
        // A console closed by "Reordenar Colunas" is opened once more with the designed layout.
        for (int round = 0; round < 2; ++round) {
            TcadConsultaPagarF form(nullptr);
            // Requests from other screens are used in the first round only. A console reopened to
            // reorder its columns starts without them, so a salary entry, for example, is not
            // started twice.
            if (round == 0) {
                SalesScreens::TConsoleRequest& sale = SalesScreens::ConsoleRequest();
                if (sale.DocumentMode) {
                    form.OpenedFromSale = true;
                    form.edtNF->SetText(sale.NumberFilter);
                    // Makes FormShow search at once; the number alone would only be filled in and
                    // wait for the user.
                    form.FilterOnShow = true;
                }
                // Cleared even when it was not used, so that a later opening does not inherit it.
                // The payables request below is emptied for the same reason, after its values have
                // been copied to the form.
                sale = {};
                PayablesScreens::TConsoleRequest& request = PayablesScreens::ConsoleRequest();
                form.PaymentCodeFilter = request.PaymentCodeFilter;
                form.EmployeeNameFilter = request.EmployeeNameFilter;
                form.SalaryEntryMode = request.SalaryEntryMode;
                form.SalaryAmount = request.SalaryAmount;
                form.SalaryDate = request.SalaryDate;
                form.SalaryEmployeeCode = request.SalaryEmployeeCode;
                request = {};
            }
            // Set before ShowModal and cleared after it, so code running while the console is open
            // can find it through the global.
            cadConsultaPagarF = &form;
            form.ShowModal();
            cadConsultaPagarF = nullptr;
            // A normal close ends here. After a second round the loop ends anyway, so the console
            // is reopened at most once per call.
            if (!form.ReopenRequested) break;
        }
    });
}

} // namespace cadConsultaPagarU
