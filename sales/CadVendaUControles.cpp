// The document screen's controls of the totals panel, the validity calendar, the commission and
// department lookups' buttons, the vehicle and phone tabs, and their wiring to the handlers of
// the commands, the header edits, the discounts and the apportionment.

#include "platform/data/DBTables.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormFile.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaU.h"

namespace {

// Bounds are set at creation, but callers that place the label later pass 0, 0 as a placeholder.
// The height is fixed at 16 because the layout in CreateCommandControls puts the edit 16 pixels
// below its caption.
TLabel* ControlesLabel(QWidget* parent, const QString& caption, int x, int y, int w = 70)
{
    auto* l = new TLabel(parent);
    l->SetCaption(caption);
    l->SetBounds(x, y, w, 16);
    return l;
}

// The data source is attached before the field name. The column is only named here, so a misspelt
// one is not caught by the compiler. Name and field go through QLatin1String and must stay plain
// ASCII or Latin-1, unlike the captions, which are UTF-8.
TDBEdit* ControlesEdit(QWidget* parent, const char* name, TDataSource* source, const char* field, int x, int y, int w)
{
    auto* e = new TDBEdit(parent);
    e->SetName(QLatin1String(name));
    e->SetDataSource(source);
    e->SetDataField(QLatin1String(field));
    e->SetBounds(x, y, w, 22);
    return e;
}

// The members bound to the controls of the calendar, the header's button, the commission panel and the
// vehicle and phone tabs.
const vcl::TFieldEntry<TcadVendaF> kControlesControls[] = {
    VCL_FIELD(TcadVendaF, MonthCalendar2),
    VCL_FIELD_AS(TcadVendaF, btnNovoDepartamento, "suiButton19"),
    VCL_FIELD_AS(TcadVendaF, edtComissaoIndicacao, "suiDBLookupComboBox6"),
    VCL_FIELD_AS(TcadVendaF, edtComissaoVenda, "suiDBLookupComboBox8"),
    VCL_FIELD(TcadVendaF, btnNovoFuncionarioComissao),
    VCL_FIELD_AS(TcadVendaF, edtPlaca, "suiDBEdit53"),
    VCL_FIELD(TcadVendaF, edtAno),
    VCL_FIELD(TcadVendaF, edtCor),
    VCL_FIELD(TcadVendaF, edtKm),
    VCL_FIELD(TcadVendaF, edtChassis),
    VCL_FIELD(TcadVendaF, edtOutras),
    VCL_FIELD_AS(TcadVendaF, memoDefeito, "suiDBMemo3"),
    VCL_FIELD_AS(TcadVendaF, memoAcessorios, "suiDBMemo4"),
    VCL_FIELD(TcadVendaF, suiDBGrid9),
    VCL_FIELD(TcadVendaF, edtCelularCor),
    VCL_FIELD(TcadVendaF, edtCelularFabricante),
    VCL_FIELD(TcadVendaF, edtCelularImei),
    VCL_FIELD(TcadVendaF, edtCelularAcessorios),
    VCL_FIELD_AS(TcadVendaF, memoCelularDefeito, "suiDBMemo5"),
    VCL_FIELD_AS(TcadVendaF, memoCelularComplementares, "suiDBMemo6"),
};

} // namespace

// Builds in a fixed order: the totals panel is emptied and laid out again, the form files are
// loaded, and only then are the members bound to the loaded controls. It has to run before
// WireCommands, which dereferences members that are filled in here.
void TcadVendaF::CreateCommandControls()
{
    // Totals panel: five columns, three rows, each column as wide as "Vlr. ICMS Subst." in Tahoma 8.
    QWidget* t = pnlTotais->Widget();
    // Left edge of a column: 0 gives 4, 1 gives 86, 4 gives 332. With controls 78 wide the pitch
    // of 82 leaves a gap of 4 pixels.
    auto slot = [](int column) { return 4 + 82 * column; };
    // Puts a caption and its control into one cell of the grid. Row 0 has the caption at y 4 and
    // the control at 20, row 1 at 46 and 62, row 2 at 88 and 104. Whatever bounds the two had
    // before are overwritten.
    auto place = [&](TControl* c, TLabel* l, int column, int row) {
        const int y = 4 + 42 * row;
        l->SetBounds(slot(column), y, 80, 16);
        c->SetBounds(slot(column), y + 16, 78, 22);
    };
    // Creates an edit on dsClientes with its caption and places both. The zero coordinates are
    // provisional, since place sets the final ones. The caption is decoded as UTF-8 so that
    // accented text survives.
    auto labelled = [&](const char* name, const char* field, const char* caption, int column, int row) {
        TDBEdit* e = ControlesEdit(t, name, dsClientes, field, 0, 0, 78);
        place(e, ControlesLabel(t, QString::fromUtf8(caption), 0, 0), column, row);
        return e;
    };
    // Hides what the panel held before, direct children only. It must come before the new edits
    // and labels are created, or they would be hidden too. Whatever is not shown again below stays
    // on the panel, invisible.
    for (QObject* child : t->children())
        if (auto* w = qobject_cast<QWidget*>(child)) w->hide();
    // These four were on the panel already and are reused in the new grid, so they have to be
    // shown again after the sweep above.
    edtTotalBruto->SetVisible(true);
    edtTotalLiquido->SetVisible(true);
    edtRestante->SetVisible(true);
    lblRestante->SetVisible(true);
    place(edtTotalBruto, ControlesLabel(t, QStringLiteral("Total Produtos"), 0, 0), 0, 0);
    place(edtTotalLiquido, ControlesLabel(t, QStringLiteral("Total Líquido"), 0, 0), 1, 0);
    // This cell keeps its existing label instead of getting a new one, so code that addresses
    // lblRestante still reaches the caption on screen.
    place(edtRestante, lblRestante, 2, 0);
    edtDescontoProdutos = labelled("edtDescontoProdutos", "DESCONTO_PRODUTOS", "Total Desc.", 3, 0);
    // The total can be read but not typed over.
    edtDescontoProdutos->SetReadOnly(true);
    btnFunrural->SetParent(t);
    // The button has no caption above it, so it is placed by hand: x 332 is the last column, and y
    // 20 lines it up with the edits of the first row.
    btnFunrural->SetBounds(slot(4), 20, 78, 22);
    // Both edits change parent before they are placed, because bounds are relative to the parent.
    edtDesconto->SetParent(t);
    edtPcDesconto->SetParent(t);
    place(edtDesconto, ControlesLabel(t, QStringLiteral("Prod. Em R$:"), 0, 0), 0, 1);
    place(edtPcDesconto, ControlesLabel(t, QStringLiteral("Em %:"), 0, 0), 1, 1);
    edtDescontoServico = labelled("edtDescontoServico", "DESCONTO_SERVICO", "Serv. Em R$:", 2, 1);
    edtPcDescontoServico = labelled("edtPcDescontoServico", "PCDESCONTO_SERVICO", "Em %:", 3, 1);
    edtVlIpi = labelled("edtVlIpi", "NOTA_VL_IPI", "Total IPI", 4, 1);
    edtBcIcmsSubst = labelled("edtBcIcmsSubst", "NOTA_BC_ICMS_SUBST", "B.C.ICMS Subst.", 0, 2);
    edtVlIcmsSubst = labelled("edtVlIcmsSubst", "NOTA_VL_ICMS_SUBST", "Vlr. ICMS Subst.", 1, 2);
    edtVlIcmsSubst->SetReadOnly(true);
    edtVlFrete = labelled("edtVlFrete", "NOTA_VL_FRETE", "Total Frete", 2, 2);
    edtVlSeguro = labelled("edtVlSeguro", "NOTA_VL_SEGURO", "Total Seguro", 3, 2);
    edtVlOutrasDesp = labelled("edtVlOutrasDesp", "NOTA_VL_OUTRAS_DESP", "Outras Desp.", 4, 2);
    // Qt keeps a widget hidden when it is created in, or moved to, a parent that is already on
    // screen, until it is shown explicitly. The list holds the nine edits made by labelled and the
    // two moved discount edits; a new edit in the grid belongs here as well.
    for (TDBEdit* e : {edtDesconto, edtPcDesconto, edtDescontoServico, edtPcDescontoServico, edtDescontoProdutos,
                       edtBcIcmsSubst, edtVlIcmsSubst, edtVlIpi, edtVlFrete, edtVlSeguro, edtVlOutrasDesp})
        e->SetVisible(true);

    // The validity calendar, the header's department button and the commission panel.
    vcl::LoadFormFile(this, nullptr, QStringLiteral(":/forms/sales/CadVendaUCalendario.dfm"));
    // This form and the next are loaded into an existing panel, whereas the calendar is loaded
    // with no container of its own.
    vcl::LoadFormFile(this, pnlCabecalho->Widget(), QStringLiteral(":/forms/sales/CadVendaUDepartamento.dfm"));
    vcl::LoadFormFile(this, pnlComissao->Widget(), QStringLiteral(":/forms/sales/CadVendaUComissao.dfm"));

    // Vehicle tab.
    qryVeiculos = new TQuery(db_);
    qryVeiculos->Name = QStringLiteral("qryVeiculos");
    // Vehicles already used on documents of one customer. pVeiculo serves both comparisons, so one
    // text finds a vehicle by description or by plate, and any wildcard has to be in the
    // parameter's value. Distinct works on the four columns together: the same plate recorded with
    // two colours gives two rows. The query is only prepared here, not opened.
    qryVeiculos->SQL.SetText(QStringLiteral("select distinct venda.VEICULO,venda.PLACA,venda.ANO,venda.COR from venda "
                                            "where venda.cod_cliente=:pCliente and ( (venda.veiculo like :pVeiculo) "
                                            "or (venda.placa like :pVeiculo) )"));
    dsVeiculos = new TDataSource(qryVeiculos);
    // Named before the vehicle form is loaded, so the name is already registered on the screen
    // when that form is read.
    vcl::NameComponent(this, QStringLiteral("dsVeiculos"), dsVeiculos);
    vcl::LoadFormFile(this, tsVeiculo->Widget(), QStringLiteral(":/forms/sales/CadVendaUVeiculo.dfm"));
    // Phone tab.
    vcl::LoadFormFile(this, tsCelular->Widget(), QStringLiteral(":/forms/sales/CadVendaUCelular.dfm"));
    // Has to follow the last form file, because the table covers controls from the calendar,
    // department, commission, vehicle and phone forms. Some members differ in name from their
    // control: edtPlaca is bound to "suiDBEdit53". The grid used on the next lines is one of the
    // members bound here.
    vcl::BindFields<TcadVendaF>(*this, kControlesControls);
    for (const char* f : {"VEICULO", "PLACA", "ANO", "COR"})
        suiDBGrid9->AddColumn(QLatin1String(f), QLatin1String(f), 120);

    // Created with a name but no SQL; whoever uses it has to set the text first.
    qryNF = new TQuery(db_);
    qryNF->Name = QStringLiteral("qryNF");
    qryConsultacaixa = new TQuery(db_);
    qryConsultacaixa->Name = QStringLiteral("qryConsultacaixa");
    // Payment dates of one document up to and including pData. Entries with no payment date drop
    // out, since a comparison with null is not true in SQL.
    qryConsultacaixa->SQL.SetText(
        QStringLiteral("select receber.dt_pgto from receber "
                       "where (receber.dt_pgto<=:pData and receber.nota_fiscal=:pNotaFiscal)"));
    // Adds multiple selection to the options already set instead of replacing them.
    // RemoverSelecionados depends on it to return several lines in one go.
    gridItens->SetOptions(gridItens->Options() | dgMultiSelect);
}

// Connects events to the methods that handle them. The lambdas capture the form and pass the
// sender on where the handler needs it. Run it after CreateCommandControls, or members such as
// btnNovoDepartamento are not yet bound.
void TcadVendaF::WireCommands()
{
    btnReceber->OnClick = [this](TObject* s) { suiButton5Click(s); };
    // Header strip.
    DBEdit1->OnEnter = [this](TObject* s) { DBEdit1Enter(s); };
    // The key travels by reference, so the handler can swallow a character by clearing it.
    DBEdit1->OnKeyPress = [this](TObject* s, QChar& k) { DBEdit1KeyPress(s, k); };
    DBEdit1->OnExit = [this](TObject* s) { DBEdit1Exit(s); };
    edtDtVenda->OnEnter = [this](TObject* s) { suiDBEdit17Enter(s); };
    edtDtVenda->OnExit = [this](TObject* s) { suiDBEdit17Exit(s); };
    suiDBEdit8->OnEnter = [this](TObject* s) { suiDBEdit8Enter(s); };
    suiDBEdit8->OnExit = [this](TObject* s) { suiDBEdit8Exit(s); };
    suiDBEdit8->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBEdit8KeyDown(s, k, sh); };
    // Shares the key handler of suiDBEdit8, which tells the two edits apart by the sender. Leaving
    // the edit is handled separately, because here the days determine the date and not the
    // reverse.
    suiDBEdit15->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBEdit8KeyDown(s, k, sh); };
    suiDBEdit15->OnExit = [this](TObject* s) { suiDBEdit15Exit(s); };
    MonthCalendar2->OnChange = [this](TObject* s) { MonthCalendar2Click(s); };
    edtFuncionario->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBLookupComboBox2KeyDown(s, k, sh); };
    edtDepartamento->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBLookupComboBox3KeyDown(s, k, sh); };
    edtComissaoVenda->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) {
        suiDBLookupComboBox8KeyDown(s, k, sh);
    };
    edtComissaoIndicacao->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) {
        suiDBLookupComboBox6KeyDown(s, k, sh);
    };
    btnNovoFuncionario->OnClick = [this](TObject* s) { suiButton18Click(s); };
    // The button in the commission panel opens the same employee screen as the one in the header.
    btnNovoFuncionarioComissao->OnClick = [this](TObject* s) { suiButton18Click(s); };
    btnNovoDepartamento->OnClick = [this](TObject* s) { suiButton19Click(s); };
    suiDBCheckBox1->OnClick = [this](TObject* s) { suiDBCheckBox1Click(s); };
    timerOrcamento->OnTimer = [this](TObject* s) { timerOrcamentoTimer(s); };
    // Discounts and the line grid.
    for (TDBEdit* e : {edtDesconto, edtPcDesconto, edtDescontoServico, edtPcDescontoServico}) {
        // The edit is captured by value: the loop variable is gone by the time the event fires.
        // One pair of handlers thus serves all four discounts and is told which edit it deals
        // with.
        e->OnEnter = [this, e](TObject*) { DescontoEnter(e); };
        e->OnExit = [this, e](TObject*) { DescontoExit(e); };
    }
    // With default drawing off, a cell shows nothing unless the handler below paints it.
    gridItens->SetDefaultDrawing(false);
    gridItens->OnDrawColumnCell = [this](TObject*, const TRect& r, int c, TColumn* col, TGridDrawState st) {
        // A row counts as chosen when the grid reports it selected or when it is in the multiple
        // selection. SelectedRows counts from 0 and RecNo from 1, hence the subtraction: record 3
        // matches selected row 2.
        bool chosen = (st & gdSelected) != 0;
        if (!chosen && tbVendaItem->Active() && !tbVendaItem->IsEmpty())
            for (int row : gridItens->SelectedRows())
                if (row == tbVendaItem->RecNo() - 1) chosen = true;
        // Comes before the default drawing, so that what it sets for a chosen row is in place when
        // the cell is painted.
        suiDBGrid2DrawColumnCell(chosen);
        gridItens->DefaultDrawColumnCell(r, c, col, st);
    };
    gridItens->OnDblClick = [this](TObject* s) { suiDBGrid2DblClick(s); };
    gridItens->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBGrid2KeyDown(s, k, sh); };
    // Expenses, Funrural, re-summing.
    for (TDBEdit* e : {edtVlIcmsSubst, edtVlIpi, edtVlFrete, edtVlSeguro, edtVlOutrasDesp}) {
        // One field keeps the text for all five edits. That is enough because only one of them has
        // the focus at a time, and entering the next overwrites it.
        e->OnEnter = [this, e](TObject*) { TextoAoEntrar = e->Text(); };
        e->OnExit = [this, e](TObject*) { DespesaExit(e); };
    }
    btnFunrural->OnClick = [this](TObject* s) { btnFunruralClick(s); };
    btnRessomar->OnClick = [this](TObject* s) { Label1DblClick(s); };
    Label1->OnDblClick = [this](TObject* s) { Label1DblClick(s); };
    // findChildren searches at every depth, so labels inside nested panels of both tabs get the
    // double-click too. It sees only labels that exist now, so the tabs' forms must be loaded
    // before this runs.
    for (QWidget* page : {tsVeiculo->Widget(), tsCelular->Widget()})
        for (TLabel* l : page->findChildren<TLabel*>()) l->OnDblClick = [this](TObject* s) { Label1DblClick(s); };
    // Vehicle and phone tabs, memos, the rental-invoice box.
    edtVeiculo->OnChange = [this](TObject* s) { suiDBEdit52Change(s); };
    edtVeiculo->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBEdit52KeyDown(s, k, sh); };
    edtVeiculo->OnExit = [this](TObject* s) { suiDBEdit52Exit(s); };
    suiDBGrid9->OnDblClick = [this](TObject* s) { suiDBGrid9DblClick(s); };
    suiDBGrid9->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBGrid9KeyDown(s, k, sh); };
    // The list mixes edits and memos, so it holds their common base, and the casts below find the
    // type that carries OnChange. A control of any other type added here would be passed over
    // silently.
    for (TControl* e :
         std::initializer_list<TControl*>{edtCelularModelo, edtCelularCor, edtCelularFabricante, edtCelularImei,
                                          edtCelularAcessorios, memoCelularDefeito, memoCelularComplementares}) {
        if (auto* edit = dynamic_cast<TDBEdit*>(e)) edit->OnChange = [this](TObject* s) { suiDBEdit59Change(s); };
        else if (auto* memo = dynamic_cast<TDBMemo*>(e)) memo->OnChange = [this](TObject* s) { suiDBEdit59Change(s); };
    }
    // Each memo with the control that Esc returns to. The pairs form chains: from memoAcessorios
    // the first Esc leads to memoDefeito and the second to edtOutras.
    const std::pair<TDBMemo*, TControl*> memos[] = {{memoDefeito, edtOutras},
                                                    {memoAcessorios, memoDefeito},
                                                    {memoCelularDefeito, edtCelularAcessorios},
                                                    {memoCelularComplementares, memoCelularDefeito},
                                                    {memoObservacao, edtVlIpi},
                                                    {memoEstadia, edtVlIpi}};
    for (const auto& [memo, back] : memos) {
        memo->OnKeyPress = [this](TObject* s, QChar& k) { suiDBMemo1KeyPress(s, k); };
        // The target pointer is copied into the lambda, which outlives the loop. Esc is consumed
        // even when the target cannot take the focus; other keys pass through untouched.
        memo->OnKeyDown = [back = back](TObject*, Word& k, TShiftState) {
            if (k != VK_ESCAPE) return;
            k = 0;
            if (back->CanFocus()) back->SetFocus();
        };
    }
    // Both boxes run the same handler, which receives the sender.
    chkFaturaLocacao->OnClick = [this](TObject* s) { DBCheckBox1Click(s); };
    chkSemIcmsSt->OnClick = [this](TObject* s) { DBCheckBox1Click(s); };
}
