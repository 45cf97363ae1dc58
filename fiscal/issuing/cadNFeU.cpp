/*
 * Builds the fiscal document manager's window in code and connects its controls to the handlers
 * that do the work. The constructor creates the query and its data source first, then the panels,
 * grid and buttons, and attaches the events last, so that no handler runs against a half-built
 * form. From then on the query's open events and the data source's row changes drive the screen,
 * while most action buttons meet in one shared handler. The grid's painting takes its colours from
 * the same constants as the legend below it.
 */
#include "fiscal/issuing/cadNFeU.h"

#include "core/DadosU.h"
#include "core/controls/TFlatEditUnit.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

namespace {

// Replacing the key with a null character discards it; character 8 is the backspace, which must
// pass or typing errors could not be deleted. The number filters are later converted to integers,
// hence digits alone.
void ManagerDigitsOnly(TObject*, QChar& key)
{
    if (!(key >= QLatin1Char('0') && key <= QLatin1Char('9')) && key != QChar(8)) key = QChar();
}

} // namespace

// Without a database of its own the form uses the connection of dadosF, which must then already
// exist.
TcadNFeF::TcadNFeF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    SetName(QStringLiteral("cadNFeF"));
    SetCaption(QStringLiteral("Gerenciador de Notas Fiscais"));
    SetPosition(poScreenCenter);
    // With key preview on, the form's OnKeyDown receives a key before the focused control does,
    // which lets function keys work from any field.
    SetKeyPreview(true);
    // Both objects must exist before BuildGrid, which binds the grid to dsNFE, and before Wire,
    // which sets their events.
    qryNFE = new TQuery(db_);
    dsNFE = new TDataSource(qryNFE);
    BuildFilters();
    BuildGrid();
    BuildActions();
    BuildMdfe();
    BuildAbertura();
    // Wire dereferences the controls made by the Build methods, so a new control has to be created
    // above this call.
    Wire();
    SetClientSize(1180, 660);
    DoCreate();
}

TcadNFeF::~TcadNFeF()
{
    // The handler goes first, so that changes signalled during the teardown cannot call back into
    // a form being destroyed. The data source is then deleted before the query it refers to.
    dsNFE->OnDataChange = nullptr;
    delete PopupCancelar;
    delete dsNFE;
    delete qryNFE;
}

void TcadNFeF::BuildFilters()
{
    pnlFiltros = new TPanel(this);
    pnlFiltros->SetName(QStringLiteral("pnlFiltros"));
    pnlFiltros->SetBounds(0, 0, 1180, 176);
    const vcl::TLabels label(pnlFiltros, 18);
    // The digits flag attaches the key filter; the customer's name is the one field here that
    // accepts free text.
    auto edit = [this](const char* name, int left, int top, int width, bool digits) {
        auto* e = vcl::Make<TEdit>(pnlFiltros, QLatin1String(name), {left, top, width, 24});
        if (digits) e->OnKeyPress = ManagerDigitsOnly;
        return e;
    };
    auto date = [this](const char* name, int left, int top) {
        auto* e = vcl::Make<TFlatEdit>(pnlFiltros, QLatin1String(name), {left, top, 96, 24});
        e->SetMirav_Tipo(Tmiravtipo::Data);
        // The boxes start with the same empty mask that the list rules recognise as no date;
        // another placeholder would count as a typed filter.
        e->SetText(cadNFeRules::kEmptyDate);
        return e;
    };
    label(QStringLiteral("Venda nº"), 10, 8, 90);
    edtVenda = edit("edtVenda", 10, 26, 90, true);
    label(QStringLiteral("NºNota"), 110, 8, 90);
    edtNota = edit("edtNota", 110, 26, 90, true);
    label(QStringLiteral("Série"), 210, 8, 60);
    edtSerie = edit("edtSerie", 210, 26, 60, true);
    label(QStringLiteral("Data Inicio"), 280, 8, 96);
    edtDataIni = date("edtDataIni", 280, 26);
    label(QStringLiteral("Data Fim"), 386, 8, 96);
    edtDataFim = date("edtDataFim", 386, 26);
    label(QStringLiteral("Empresa:"), 10, 58, 90);
    cbEmpresa = new TComboBox(pnlFiltros);
    cbEmpresa->SetName(QStringLiteral("cbEmpresa"));
    cbEmpresa->SetStyle(csDropDownList);
    cbEmpresa->SetBounds(10, 76, 472, 24);
    cbEmpresaCod = new TComboBox(pnlFiltros);
    cbEmpresaCod->SetName(QStringLiteral("cbEmpresaCod"));
    cbEmpresaCod->SetStyle(csDropDownList);
    cbEmpresaCod->SetVisible(false);
    label(QStringLiteral("Cliente:"), 10, 108, 90);
    edtCliente = edit("edtCliente", 10, 126, 472, false);

    rgTipo = new TRadioGroup(pnlFiltros);
    rgTipo->SetName(QStringLiteral("rgTipo"));
    rgTipo->SetCaption(QStringLiteral(" Tipo de Nota Fiscal "));
    rgTipo->SetColumns(2);
    for (const char* item : {"Todos", "NF-e", "NFC-e", "CT-e", "MDF-e", "Pendentes"})
        rgTipo->Items().Add(QString::fromUtf8(item));
    // Matches the default Tipo of TListFilter. The click handler is not attached until Wire, so
    // this selection does not trigger it.
    rgTipo->SetItemIndex(0);
    rgTipo->SetBounds(494, 8, 230, 112);
    btnPesquisar = new TButton(pnlFiltros);
    btnPesquisar->SetName(QStringLiteral("btnPesquisar"));
    btnPesquisar->SetCaption(QStringLiteral("Pesquisar"));
    btnPesquisar->SetBounds(494, 126, 110, 30);
    btnLimpar = new TButton(pnlFiltros);
    btnLimpar->SetName(QStringLiteral("btnLimpar"));
    btnLimpar->SetCaption(QStringLiteral("Limpar"));
    btnLimpar->SetBounds(614, 126, 110, 30);
    MonthCalendar1 = new TMonthCalendar(pnlFiltros);
    MonthCalendar1->SetName(QStringLiteral("MonthCalendar1"));
    MonthCalendar1->SetBounds(736, 4, 260, 166);
}

void TcadNFeF::BuildGrid()
{
    DBGrid1 = new TDBGrid(this);
    DBGrid1->SetName(QStringLiteral("DBGrid1"));
    DBGrid1->SetBounds(10, 180, 1160, 340);
    DBGrid1->SetDataSource(dsNFE);
    DBGrid1->SetReadOnly(true);
    // Whole rows are selected and the cell editor is off, because the grid serves to choose a
    // document for the action buttons.
    DBGrid1->SetOptions((DBGrid1->Options() | dgRowSelect) & ~dgEditing);
    const struct {
        const char* field;
        const char* title;
        int width;
    } columns[] = {{"NFE_DATA_EMI", "Emissão/Transm.", 173},
                   {"NF", "Venda Nº", 77},
                   {"NFE_MODELO", "Modelo", 59},
                   {"NF_EMISSOR", "NºNota", 66},
                   {"NOTA_SERIE", "Série", 42},
                   {"CLIENTE", "Cliente", 203},
                   {"VALOR", "Valor", 87},
                   {"NFE_ERRO", "Retorno", 137},
                   {"NFE_CANCELADA", "Cancelada", 79},
                   {"NFE_VALIDADA", "Validada", 72},
                   {"NFE_TRANSMITIDA", "Transmitida", 94},
                   {"FANTASIA", "Empresa", 203},
                   {"NFE_PROTOCOLO", "Protocolo", 255},
                   {"NOTA_CHAVE_NFE", "Chave NFE", 362}};
    // Field names are plain ASCII and must match a column or alias of the list's select, such as
    // NF_EMISSOR or VALOR; titles carry accents and therefore need the UTF-8 conversion.
    for (const auto& c : columns) DBGrid1->AddColumn(QLatin1String(c.field), QString::fromUtf8(c.title), c.width);
}

// Creates the buttons, the links, the legend and the total. The captions of the row actions repeat
// those in cadNFeRules::ButtonStates, so a change of wording belongs in both places.
void TcadNFeF::BuildActions()
{
    auto button = [this](const char* name, const QString& caption, int left, int top, int width = 140) {
        return vcl::Make<TButton>(this, QLatin1String(name), caption, {left, top, width, 32});
    };
    btnImprimir = button("btnImprimir", QStringLiteral("F2 - Imprimir"), 10, 560);
    btnValidar = button("btnValidar", QStringLiteral("F3 - Validar"), 155, 560);
    btnTransmitir = button("btnTransmitir", QStringLiteral("F4 - Transmitir"), 300, 560);
    btnCancelar = button("btnCancelar", QStringLiteral("F5 - Cancelar"), 445, 560);
    btnExcluir = button("btnExcluir", QStringLiteral("F6 - Excluir"), 590, 560);
    btnCorrecao = button("btnCorrecao", QStringLiteral("F7 - Carta de Correção"), 735, 560, 170);
    btnImpA4 = button("btnImpA4", QStringLiteral("F8 - IMP. A4"), 910, 560);
    btnInutNFe = button("btnInutNFe", QStringLiteral("F9 - Inutilizar NFE"), 10, 600, 170);
    btnInutNFCe = button("btnInutNFCe", QStringLiteral("F10 - Inutilizar NFCE"), 185, 600, 170);
    btnAtualizar = button("btnAtualizar", QStringLiteral("F11 - Atualizar"), 360, 600);
    btnTransmitirP = button("btnTransmitirP", QStringLiteral("F12 - Transmitir Pendentes"), 505, 600, 200);
    // Starts disabled because no list is open yet; cadNFeRules::PendingTransmitEnabled allows it
    // only for the "Pendentes" type with at least one row.
    btnTransmitirP->SetEnabled(false);
    btnSomar = button("btnSomar", QStringLiteral("Somar"), 910, 524, 80);
    btnGerar = button("btnGerar", QStringLiteral("Gerar NF-e"), 1055, 600, 110);
    btnGerar->SetVisible(false);
    Button1 = button("Button1", QStringLiteral("QRCODE"), 1055, 560, 110);
    Button1->SetVisible(false);
    chkSemProdutos = new TCheckBox(this);
    chkSemProdutos->SetName(QStringLiteral("chkSemProdutos"));
    chkSemProdutos->SetCaption(QStringLiteral("Imp. NFC-e s/produtos"));
    chkSemProdutos->SetBounds(715, 606, 190, 20);

    // The menu hangs on the cancel button as its context menu, yet the form's destructor deletes
    // it explicitly.
    PopupCancelar = new TPopupMenu(btnCancelar);
    mnuCancExtNFCe = PopupCancelar->Add(QStringLiteral("Cancelamento Extemporâneo NFC-e"));
    mnuCancExtNFe = PopupCancelar->Add(QStringLiteral("Cancelamento Extemporâneo NF-e"));
    btnCancelar->SetPopupMenu(PopupCancelar);

    auto link = [this](const char* name, const QString& caption, int left) {
        auto* l = new TLabel(this);
        l->SetName(QLatin1String(name));
        l->SetCaption(caption);
        l->Font().SetColor(clBlue);
        l->SetCursor(crHandPoint);
        l->SetBounds(left, 640, 300, 18);
        return l;
    };
    lblLinkNFe = link("lblLinkNFe", QStringLiteral("Clique aqui para consultar o status da NF-e"), 10);
    lblLinkNFCe = link("lblLinkNFCe", QStringLiteral("Clique aqui para consultar o status da NFC-e"), 330);

    // The legend under the grid.
    auto legend = [this](const char* name, TColor color, const QString& caption, int left) {
        auto* s = new TShape(this);
        s->SetName(QLatin1String(name));
        s->SetShape(stSquare);
        s->SetBrushColor(color);
        s->SetBounds(left, 528, 16, 16);
        vcl::MakeLabel(this, caption, {left + 22, 527, 150, 18});
        return s;
    };
    // Using the constants of the row colours keeps legend and grid in agreement. They are in BGR
    // order, so 0xFAFF37 has red 37, green FF and blue FA; clYellow is the same colour as
    // kAguardando.
    shpTransmitida = legend("shpTransmitida", TColor(cadNFeRules::kTransmitida), QStringLiteral("Transmitida"), 10);
    shpAguardando = legend("shpAguardando", clYellow, QStringLiteral("Aguardando Transm."), 180);
    shpPendente = legend("shpPendente", TColor(cadNFeRules::kPendente), QStringLiteral("Pendente/Cancelada"), 350);
    lblTotal = new TLabel(this);
    lblTotal->SetName(QStringLiteral("lblTotal"));
    // A fixed width is needed for the right alignment to show: 996 plus 174 ends at 1170, the
    // grid's right edge, so the total stays flush with it as it grows.
    lblTotal->SetAutoSize(false);
    lblTotal->SetAlignment(taRightJustify);
    lblTotal->Font().SetBold(true);
    lblTotal->SetCaption(QStringLiteral("R$ 0,00"));
    lblTotal->SetBounds(996, 527, 174, 20);
}

// Attaches the events. The lambdas hold a bare pointer to the form and are valid only while it
// lives, which is why the destructor detaches the data source's handler by hand.
void TcadNFeF::Wire()
{
    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    // The open events belong to the query itself, so they run for every opening of the list,
    // whichever control asked for it.
    qryNFE->BeforeOpen = [this](TDataSet* d) { qryNFEBeforeOpen(d); };
    qryNFE->AfterOpen = [this](TDataSet* d) { qryNFEAfterOpen(d); };
    dsNFE->OnDataChange = [this](TDataSource*, TField*) { dsNFEDataChange(); };
    btnPesquisar->OnClick = [this](TObject* s) { btnPesquisarClick(s); };
    btnLimpar->OnClick = [this](TObject* s) { btnLimparClick(s); };
    btnAtualizar->OnClick = [this](TObject* s) { btnAtualizarClick(s); };
    btnSomar->OnClick = [this](TObject* s) { btnSomarClick(s); };
    rgTipo->OnClick = [this](TObject* s) { rgTipoClick(s); };
    MonthCalendar1->OnChange = [this](TObject* s) { MonthCalendar1Click(s); };
    DBGrid1->OnDblClick = [this](TObject* s) { DBGrid1DblClick(s); };
    // These buttons share one handler, which receives the clicked object as its argument; the two
    // items of the cancel menu go to the same place.
    for (TButton* b : {btnImprimir, btnValidar, btnTransmitir, btnCancelar, btnExcluir, btnCorrecao, btnImpA4,
                       btnInutNFe, btnInutNFCe, btnTransmitirP, btnGerar})
        b->OnClick = [this](TObject* s) { ActionClick(s); };
    Button1->OnClick = [this](TObject* s) { Button1Click(s); };
    for (TMenuItem* m : {mnuCancExtNFCe, mnuCancExtNFe}) m->OnClick = [this](TObject* s) { ActionClick(s); };
    // The flag tells the two status pages apart: false for NF-e, true for NFC-e.
    lblLinkNFe->OnClick = [this](TObject*) { LinkClick(false); };
    lblLinkNFCe->OnClick = [this](TObject*) { LinkClick(true); };
    rgTipo->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        // Setting the key to 0 marks it as handled, so Escape and Enter move the focus between the
        // filters without any further effect.
        if (k == VK_ESCAPE) {
            k = 0;
            edtDataFim->SetFocus();
        } else if (k == VK_RETURN) {
            k = 0;
            edtDataIni->SetFocus();
        }
    };
    DBGrid1->OnKeyDown = [this](TObject*, Word& k, TShiftState sh) {
        if (k == VK_DELETE && sh.Contains(ssCtrl)) {
            k = 0;
            // The shortcut obeys the button's state, so Ctrl+Delete does nothing on a row that may
            // not be deleted. It clicks the button rather than deleting directly, and so runs
            // whatever action the button currently offers.
            if (btnExcluir->Enabled()) btnExcluir->Click();
        }
    };
    DBGrid1->OnDrawColumnCell = [this](TObject*, const TRect& rect, int dataCol, TColumn* column,
                                       TGridDrawState state) {
        TCanvas* canvas = DBGrid1->Canvas();
        // The record number and values used below mean something only with an open, non-empty
        // query; otherwise the cell falls through to the default drawing.
        const bool rows = qryNFE->Active() && !qryNFE->IsEmpty();
        if (canvas && rows) {
            // Selection comes before the state colour, so the current row is white on black
            // whatever its state, and the font style is reset with it.
            if (state & gdSelected) {
                canvas->Brush().SetColor(clBlack);
                canvas->Font().SetColor(clWhite);
                // RecNo counts from 1 while the row index counts from 0, so the first record is
                // index 0. A row without a colour of its own leaves the brush as the grid prepared
                // it.
                canvas->Font().SetStyle({});
            } else if (const auto colour = RowColor(qryNFE->RecNo() - 1)) {
                canvas->Brush().SetColor(TColor(*colour));
            }
        }
        // This has to follow the colour choice, because FillRect clears the cell with the brush
        // just set. The return keeps the default drawing from painting over the text.
        if (canvas && rows && column->FieldName() == QLatin1String("NFE_ERRO")) {
            // The whole text, two pixels below the top of the cleared cell.
            canvas->FillRect(rect);
            const QString text =
                qryNFE->RecordValue(qryNFE->RecNo() - 1, qryNFE->FieldByName(QStringLiteral("NFE_ERRO"))).toString();
            canvas->TextOut(rect.left() + 2, rect.top() + 2, text);
            return;
        }
        DBGrid1->DefaultDrawColumnCell(rect, dataCol, column, state);
    };
}
