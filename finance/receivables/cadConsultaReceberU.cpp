/*
 * Runs the accounts receivable console: the state of the filter widgets becomes a TFiltro, the
 * listing statement built from it fills the grid, and the totals and selection sums follow.
 * Filtrar is the hub, reached from buttons, title clicks, the customer search and, through
 * VoltarPara, the row actions that change data. lastFilter_ keeps the filter of the listing on
 * show, so totals and print match the rows even after the boxes change. Three one-shot timers put
 * off the customer search, the selection sums and the totals. Openers set the public fields before
 * ShowModal, because FormShow reads them to prepare the first listing.
 */
#include "finance/receivables/cadConsultaReceberU.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/principalU.h"
#include "finance/FinanceScreens.h"
#include "finance/cadAlteraDataBancoU.h"
#include "finance/cadBuscaFinanceiraU.h"
#include "finance/cash/cadChequesU.h"
#include "finance/receivables/BoletoRules.h"
#include "finance/receivables/ConsolePartes.h"
#include "finance/receivables/ReceberAlterarRules.h"
#include "finance/receivables/Recibo40Rules.h"
#include "finance/receivables/ReciboRules.h"
#include "finance/receivables/cadReceberDialogosU.h"
#include "finance/receivables/cadTpCobrancaU.h"
#include "finance/receivables/relReceberU.h"
#include "people/CadClientesU.h"
#include "people/PeopleScreens.h"
#include "platform/data/DBTables.h"
#include "platform/print/ReceiptPrinter.h"
#include "platform/report/QuickRpt.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/Look.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/SalesScreens.h"

#include <QCursor>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIcon>
#include <QScreen>
#include <QTimer>

#include <memory>

// Points at the open console while one of the openers in RegisterScreen runs its ShowModal, and is
// null otherwise. Those forms live on the opener's stack, so the pointer must not be kept past the
// modal call.
TcadConsultaReceberF* cadConsultaReceberF = nullptr;

using namespace ConsultaReceberRules;
using rtl::Currency;

namespace {
// Indexed by TItem: the constructor gives cbItem[i] the caption kItens[i], and Filtro copies the
// ticks by the same index. A new or moved enum value needs its caption at the same place, or a box
// would filter something other than what it says.
const char* const kItens[ItemCount] = {"Recebidas", "A Receber", "Com Boleto",    "Com Déb.Aut.",  "Demais Contas",
                                       "Vencidas",  "A Vencer",  "Recibo Normal", "Recibo Fiscal", "Excluídos"};
// The radio index chosen from these captions is cast straight to TTipoData in Filtro, so the order
// must be that of the enum. Index 1, "Vencimento:", becomes TTipoData::Vencimento.
const char* const kDatas[] = {"Venda:",         "Vencimento:",     "Recebimento:",   "Dt.Cobrança:", "Dt.Programação:",
                              "Vcto.Cobrança:", "Impress.Boleto:", "Hist.Cobrança:", "Exclusão:"};
// The selection captions built with this are compared as text in FazerRecibo, so received and net
// amounts must go through the same format to compare as equal.
QString Money(Currency c) { return rtl::FormatCurr(QStringLiteral("###,###,##0.00"), c); }
// Meant for counts: 7 gives "07", 0 gives "00" and 12 stays "12".
QString TwoDigits(int n) { return n < 10 ? QStringLiteral("0%1").arg(n) : QString::number(n); }
} // namespace

// Without a database the form takes the one of dadosF, which must then exist. The layout is built
// first, handlers are attached next, and the row menu comes last because it needs the finished
// grid and hands the form to the hooks of other units. What depends on the company or on the
// opener's fields is left to FormShow.
TcadConsultaReceberF::TcadConsultaReceberF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadConsultaReceberF"));
    SetCaption(QStringLiteral("Contas a Receber"));
    SetClientSize(1280, 760);
    // The form sees keys before the focused control does. FormKeyDown depends on it for Ctrl+Tab,
    // Alt+C, F3, F4 and Esc while the focus is in the grid or in a box.
    SetKeyPreview(true);

    // The query and its data source have no owner widget, so the destructor deletes both.
    qryReceber = new TQuery(db_);
    dsReceber = new TDataSource(qryReceber);

    auto label = [](QWidget* parent, const QString& caption, int l, int t, int w = 120) {
        return vcl::MakeLabel(parent, caption, {l, t, w, 18});
    };
    auto edit = [](QWidget* parent, const QString& name, int l, int t, int w) {
        return vcl::Make<TEdit>(parent, name, {l, t, w, 24});
    };
    auto check = [](QWidget* parent, const QString& name, const QString& caption, int l, int t, int w = 130) {
        auto* c = new TCheckBox(parent);
        c->SetName(name);
        c->SetCaption(caption);
        c->SetBounds(l, t, w, 22);
        return c;
    };
    auto button = [](QWidget* parent, const QString& name, const QString& caption, int l, int t, int w = 130) {
        return vcl::Make<TButton>(parent, name, caption, {l, t, w, 28});
    };

    // Left: the grid and the totals.
    pnlParcelas = new TPanel(this);
    pnlParcelas->SetName(QStringLiteral("pnlParcelas"));
    pnlParcelas->SetBounds(0, 0, 860, 760);
    lblParcelas = label(pnlParcelas, QStringLiteral("Parcelas"), 8, 4, 200);
    btnTravarCtrl = button(pnlParcelas, QStringLiteral("btnTravarCtrl"), QStringLiteral("Travar CTRL"), 600, 0, 120);
    btnEsconde = button(pnlParcelas, QStringLiteral("btnEsconde"), QStringLiteral(">"), 820, 0, 32);
    suiButton16 =
        button(pnlParcelas, QStringLiteral("suiButton16"), QStringLiteral("Selecionar Todos (ctrl+a)"), 410, 0, 186);
    suiDBGrid1 = new TDBGrid(pnlParcelas);
    suiDBGrid1->SetName(QStringLiteral("suiDBGrid1"));
    suiDBGrid1->SetBounds(4, 30, 852, 524);
    suiDBGrid1->SetDataSource(dsReceber);
    suiDBGrid1->SetReadOnly(true);
    // Whole rows are selected because every action works on instalments, not on cells, and several
    // can be taken together. Editing is switched off on top of the read-only flag, so a key press
    // reaches the grid's own key handler instead of opening a cell editor.
    suiDBGrid1->SetOptions((suiDBGrid1->Options() | dgRowSelect | dgMultiSelect) & ~dgEditing);
    // Several rows with Ctrl or Shift held; a plain click selects its row alone ("Travar CTRL" holds
    // Ctrl down).
    suiDBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // These field names do more than fetch the text: the column toggles of the row menu and the
    // cell colours in CorDaCelula look columns up by them, and a title click sends the name on as
    // the sort column. Renaming one here means following it there.
    const struct {
        const char* field;
        const char* title;
        int width;
    } cols[] = {{"OBS_FIXA", "Fixa", 28},
                {"OBS_ITEM", "Obs", 28},
                {"REC_CODIGO", "Código", 60},
                {"COD_CLIENTE", "Cliente", 60},
                {"CLI_FANTASIA", "Nome", 180},
                {"NF", "Nr.Venda", 70},
                {"DT_VENDA", "Dt.Venda", 90},
                {"PARCELA", "Parc.", 40},
                {"DT_VENCIMENTO", "Vencimento", 90},
                {"VL_PARCELA", "Vlr.Parcela", 80},
                {"VL_JUROS_CALC", "Juros", 70},
                {"VL_RECEBIDO", "Recebido", 80},
                {"DT_PGTO", "Recebimento", 90},
                {"REC_COBRANCA_LISTA", "Tipo de Cobrança", 120},
                {"DESCRICAO", "Descrição", 200}};
    for (const auto& c : cols) suiDBGrid1->AddColumn(QLatin1String(c.field), QString::fromUtf8(c.title), c.width);
    // The display format belongs to field objects that are there once the query is open, so it is
    // set after each open and not once at start. FindField lets a listing without one of these
    // columns pass.
    qryReceber->AfterOpen = [](TDataSet* ds) {
        for (const char* m : {"VL_PARCELA", "VL_JUROS_CALC", "VL_RECEBIDO"})
            if (TField* fld = ds->FindField(QLatin1String(m))) fld->DisplayFormat = QStringLiteral("###,###,##0.00");
    };

    // Three columns of totals under the grid, so that they fit a narrow work area.
    const int top = 560;
    // Places a caption by column and row under the grid: column 1, row 2 lands at x = 8 + 196 =
    // 204 and y = 560 + 42 = 602. These are starting positions, which Arrange later shifts down or
    // up as a block.
    auto at = [&](const QString& caption, int col, int row) {
        return label(pnlParcelas, caption, 8 + col * 196, top + row * 21, col == 0 ? 190 : 192);
    };
    lblTotalContas = at(QStringLiteral("Total Contas "), 0, 0);
    lblJuros = at(QStringLiteral("Juros:"), 1, 0);
    lblRecebidos = at(QStringLiteral("Recebidos:"), 2, 0);
    lblDesc = at(QStringLiteral("Desc.:"), 0, 1);
    lblBruto = at(QStringLiteral("Bruto:"), 1, 1);
    lblLiqui = at(QStringLiteral("Líqui:"), 2, 1);
    lblQtdContas = at(QStringLiteral("Qtd.Contas:"), 0, 2);
    lblQtdClientes = at(QStringLiteral("Qtd.Clientes:"), 1, 2);
    // No pointer is kept for this caption. Arrange moves it with the rest because it walks the
    // panel's children and not a list of members.
    at(QStringLiteral("Selecionados ->"), 0, 3);
    lblSelJuros = at(QStringLiteral("Juros:"), 1, 3);
    lblSelRecebidos = at(QStringLiteral("Recebidos:"), 2, 3);
    lblSelDesc = at(QStringLiteral("Desc.:"), 0, 4);
    lblSelBruto = at(QStringLiteral("Bruto:"), 1, 4);
    lblSelLiqui = at(QStringLiteral("Líqui:"), 2, 4);
    lblCartaoCred = at(QStringLiteral("Cartão Créd.:"), 0, 5);
    lblCartaoDeb = at(QStringLiteral("Cartão Déb.:"), 1, 5);
    lblTotCartao = at(QStringLiteral("Tot.Cartão:"), 2, 5);
    lblCheque = at(QStringLiteral("Cheque:"), 0, 6);
    const int y = top + 7 * 21 + 4;
    auto* btnUltimoRecibo =
        button(pnlParcelas, QStringLiteral("btnUltimoRecibo"), QStringLiteral("Último Recibo"), 8, y);
    auto* btnBoletosAdm = button(pnlParcelas, QStringLiteral("btnBoletosAdm"), QStringLiteral("Boletos ADM"), 146, y);
    // The visibility of this button is also a switch: PrepararMenu finds it by its object name and
    // shows "Boleto p/ Administrador" in the row menu when the button is visible. Renaming it
    // would cut that link without an error.
    btnBoletosAdm->SetVisible(false);
    // Buttons gathered in LaterButtons have no handler here and are disabled together once the
    // filter page is laid out. Code that gives one of them a handler has to enable it as well.
    LaterButtons << btnUltimoRecibo << btnBoletosAdm;
    // The print options, beside the totals.
    cbImprimirJuros =
        check(pnlParcelas, QStringLiteral("cbImprimirJuros"), QStringLiteral("Imprimir &Juros"), 204, y - 24, 124);
    cbImprimirJuros->SetChecked(true);
    cbTotalizar = check(pnlParcelas, QStringLiteral("cbTotalizar"), QStringLiteral("Totalizar"), 332, y - 24, 96);
    cbSomenteTotais =
        check(pnlParcelas, QStringLiteral("cbSomenteTotais"), QStringLiteral("Somente Totais"), 432, y - 24, 124);
    cbMostrarDescricao =
        check(pnlParcelas, QStringLiteral("cbMostrarDescricao"), QStringLiteral("Mostrar Descrição"), 560, y - 24, 150);
    cbTipoCobr = check(pnlParcelas, QStringLiteral("cbTipoCobr"), QStringLiteral("Tipo de Cobr."), 290, y + 3, 116);
    cbIdentificacao =
        check(pnlParcelas, QStringLiteral("cbIdentificacao"), QStringLiteral("Identificação"), 410, y + 3, 124);

    // Right: the filter and the remittance pages.
    PageControl1 = new TPageControl(this);
    PageControl1->SetName(QStringLiteral("PageControl1"));
    PageControl1->SetBounds(864, 0, 416, 760);
    tsFiltro = new TTabSheet(PageControl1);
    tsFiltro->SetCaption(QStringLiteral("Filtro"));
    tsRemessa = new TTabSheet(PageControl1);
    tsRemessa->SetCaption(QStringLiteral("Remessa Boleto"));
    LaterButtons << button(tsRemessa, QStringLiteral("btnGerarRemessa"), QStringLiteral("Gerar Remessa"), 8, 8, 180)
                 << button(tsRemessa, QStringLiteral("btnRetorno"), QStringLiteral("Processar Retorno"), 8, 42, 180)
                 << button(tsRemessa, QStringLiteral("btnFiltrarSelecionadas"), QStringLiteral("Filtrar Selecionadas"),
                           8, 76, 180);

    tsOutrosFiltros = new TTabSheet(PageControl1);
    tsOutrosFiltros->SetCaption(QStringLiteral("Outros Filtros"));
    {
        const struct {
            TListaFiltro* List;
            const char *Name, *Caption;
        } lists[] = {{&lstFuncionarios, "Funcionarios", "Funcionários"},
                     {&lstDepartamentos, "Departamentos", "Departamentos"},
                     {&lstGrupoCliente, "GrupoCliente", "Grupo de Cliente"},
                     {&lstRetornoBoleto, "RetornoBoleto", "Tipo de Retorno Boleto"},
                     {&lstCobrancaCliente, "CobrancaCliente", "Tipo de Cobrança Cliente"},
                     {&lstCobrancaManual, "CobrancaManual", "Tipo de Cobrança Manual"}};
        int rowTop = 8;
        for (const auto& l : lists) {
            label(tsOutrosFiltros, QString::fromUtf8(l.Caption), 8, rowTop, 250);
            l.List->Lista = new TComboBox(tsOutrosFiltros);
            l.List->Lista->SetName(QStringLiteral("cbx") + QLatin1String(l.Name));
            l.List->Lista->SetStyle(csDropDownList);
            l.List->Lista->SetBounds(8, rowTop + 18, 300, 24);
            l.List->Todos = check(tsOutrosFiltros, QStringLiteral("cbTodos") + QLatin1String(l.Name),
                                  QStringLiteral("Todos"), 314, rowTop + 18, 80);
            l.List->Todos->SetChecked(true);
            // The handlers capture this pointer by value. It leads to a member of the form, which
            // lives as long as the widgets, while the loop variable l is gone after the iteration.
            TListaFiltro* list = l.List;
            // Choosing an entry unticks "Todos"; ticking it puts "TODOS" back; Enter filters.
            list->Lista->OnChange = [list](TObject*) {
                if (list->Lista->ItemIndex() > 0) list->Todos->SetChecked(false);
            };
            list->Todos->OnClick = [list](TObject*) {
                if (list->Todos->Checked()) list->Lista->SetItemIndex(0);
            };
            list->Lista->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
                if (key == VK_RETURN) {
                    // Zeroing the key marks it as used, so the combo box does not act on the same
                    // Enter after the listing has run.
                    key = 0;
                    Filtrar();
                }
            };
            rowTop += 50;
        }
    }

    QWidget* f = tsFiltro;
    gbFiltrarParcelas = new TGroupBox(f);
    gbFiltrarParcelas->SetName(QStringLiteral("gbFiltrarParcelas"));
    gbFiltrarParcelas->SetCaption(QStringLiteral("Filtrar Parcelas"));
    gbFiltrarParcelas->SetBounds(4, 4, 400, 132);
    // Three boxes to a row: item 7 goes to column 7 % 3 = 1 and row 7 / 3 = 2, that is x = 138 and
    // y = 72. The ten items therefore take four rows.
    for (int i = 0; i < ItemCount; ++i)
        cbItem[i] = check(gbFiltrarParcelas, QStringLiteral("cbItem%1").arg(i), QString::fromUtf8(kItens[i]),
                          8 + (i % 3) * 130, 20 + (i / 3) * 26, 128);

    rgData = new TRadioGroup(f);
    rgData->SetName(QStringLiteral("rgData"));
    rgData->SetCaption(QStringLiteral(" Filtrar data por "));
    rgData->SetBounds(4, 140, 400, 120);
    rgData->SetColumns(3);
    for (const char* d : kDatas) rgData->Items().Add(QString::fromUtf8(d));
    label(f, QStringLiteral("Início"), 8, 264, 60);
    edtInicio = edit(f, QStringLiteral("edtInicio"), 8, 282, 110);
    label(f, QStringLiteral("Fim"), 124, 264, 60);
    edtFim = edit(f, QStringLiteral("edtFim"), 124, 282, 110);
    btnLimpaDatas = button(f, QStringLiteral("btnLimpaDatas"), QStringLiteral("Limpar"), 240, 280, 80);

    lblNumero1 = label(f, QStringLiteral("Nr.NFe/NFSe"), 8, 310, 110);
    edtNumero1 = edit(f, QStringLiteral("edtNumero1"), 8, 328, 110);
    lblNumero2 = label(f, QStringLiteral("Nr.Venda/Orc"), 124, 310, 110);
    edtNumero2 = edit(f, QStringLiteral("edtNumero2"), 124, 328, 110);
    label(f, QStringLiteral("Arquivo retorno"), 240, 310, 160);
    edtArquivoRetorno = edit(f, QStringLiteral("edtArquivoRetorno"), 240, 328, 160);
    label(f, QStringLiteral("Recibo"), 8, 356, 110);
    edtRecibo = edit(f, QStringLiteral("edtRecibo"), 8, 374, 190);
    label(f, QStringLiteral("Boleto"), 204, 356, 110);
    edtBoleto = edit(f, QStringLiteral("edtBoleto"), 204, 374, 196);

    cbNaoRetiradas = check(f, QStringLiteral("cbNaoRetiradas"), QStringLiteral("Não retiradas"), 8, 402);
    cbCartao = check(f, QStringLiteral("cbCartao"), QStringLiteral("Cartão"), 140, 402);
    cbNfse = check(f, QStringLiteral("cbNfse"), QStringLiteral("NFS-e"), 272, 402);
    cbVendas = check(f, QStringLiteral("cbVendas"), QStringLiteral("Vendas"), 8, 424);
    cbPermutas = check(f, QStringLiteral("cbPermutas"), QStringLiteral("Permutas"), 140, 424);
    cbDepositos = check(f, QStringLiteral("cbDepositos"), QStringLiteral("Depósitos"), 272, 424);
    cbArquivadas = check(f, QStringLiteral("cbArquivadas"), QStringLiteral("Arquivadas"), 8, 446);
    cbApenasMensalistas =
        check(f, QStringLiteral("cbApenasMensalistas"), QStringLiteral("Apenas Mensalistas"), 140, 446);
    cbContasSemOS = check(f, QStringLiteral("cbContasSemOS"), QStringLiteral("Contas sem OS"), 272, 446, 128);

    label(f, QStringLiteral("Clientes"), 8, 470, 100);
    edtCliente = edit(f, QStringLiteral("edtCliente"), 8, 488, 230);
    // Read-only because Filtro takes the customer's code from the text before the first "-". The
    // search panel and the openers write it in that form, and free typing could break it.
    edtCliente->SetReadOnly(true);
    cbTodosClientes = check(f, QStringLiteral("cbTodosClientes"), QStringLiteral("&Todos"), 244, 488, 70);
    cbConveniados = check(f, QStringLiteral("cbConveniados"), QStringLiteral("&Conveniados"), 314, 488, 90);
    label(f, QStringLiteral("Empresa"), 8, 514, 100);
    edtEmpresa = edit(f, QStringLiteral("edtEmpresa"), 8, 532, 190);
    edtEmpresa->SetText(QStringLiteral("TODAS"));
    // Typing opens the company lookup with the typed text; an empty box lists every company.
    auto writingEmpresa = std::make_shared<bool>(false);
    // Writes the box without waking the lookup: the flag is up while SetText runs, and OnChange
    // leaves at once when it sees it. The flag sits in a shared pointer because the handlers that
    // use it outlive the constructor.
    auto writeEmpresa = [this, writingEmpresa](const QString& text) {
        *writingEmpresa = true;
        edtEmpresa->SetText(text);
        *writingEmpresa = false;
    };
    edtEmpresa->OnChange = [this, writingEmpresa, writeEmpresa](TObject*) {
        if (*writingEmpresa) return;
        // The old code is dropped before anything else, so the text in the box and a code from an
        // earlier choice are not left standing together when the user clears or retypes the box.
        CodigoEmpresa = -1;
        const QString typed = edtEmpresa->Text().trimmed();
        if (typed.isEmpty() || typed == QLatin1String("TODAS")) return;
        TcadBuscaEmpresaF lookup(this, db_);
        lookup.FlatEdit8->SetText(typed);
        lookup.ShowModal();
        if (dadosF) dadosF->KeepEnterKey = false;
        CodigoEmpresa = lookup.CompanyCode;
        // A negative code means the lookup closed without a choice, and the box goes back to
        // "TODAS". Code 0 counts as a company here, unlike the origin box below, where a code must
        // be above 0.
        writeEmpresa(lookup.CompanyCode >= 0 ? lookup.TradeName : QStringLiteral("TODAS"));
    };
    // Handles a box that was emptied and left: the filter goes back to all companies and the box
    // says so. Other text was already settled by OnChange.
    edtEmpresa->OnExit = [this, writeEmpresa](TObject*) {
        if (!edtEmpresa->Text().trimmed().isEmpty()) return;
        CodigoEmpresa = -1;
        writeEmpresa(QStringLiteral("TODAS"));
    };
    label(f, QStringLiteral("Origem"), 204, 514, 100);
    edtOrigem = edit(f, QStringLiteral("edtOrigem"), 204, 532, 196);
    edtOrigem->SetText(QStringLiteral("Todos"));
    // Typing opens the origin lookup with the typed text; nothing chosen means every origin.
    edtOrigem->SetEnabled(bool(cadConsultaReceberU::OriginLookup()));
    auto writingOrigem = std::make_shared<bool>(false);
    auto writeOrigem = [this, writingOrigem](const QString& text) {
        *writingOrigem = true;
        edtOrigem->SetText(text);
        *writingOrigem = false;
    };
    // Works like the company box: the code is reset first, the lookup is opened with the typed
    // text, and the answer is written back under the flag. The test for an empty lookup function
    // comes first because calling an empty std::function-like hook would fail.
    edtOrigem->OnChange = [this, writingOrigem, writeOrigem](TObject*) {
        if (*writingOrigem || !cadConsultaReceberU::OriginLookup()) return;
        CodigoOrigem = -1;
        const QString typed = edtOrigem->Text().trimmed();
        if (typed.isEmpty() || typed == QLatin1String("Todos")) return;
        const cadConsultaReceberU::TOriginChoice chosen = cadConsultaReceberU::OriginLookup()(db_, typed);
        if (dadosF) dadosF->KeepEnterKey = false;
        CodigoOrigem = chosen.Code > 0 ? chosen.Code : -1;
        writeOrigem(chosen.Code > 0 ? chosen.Name : QStringLiteral("Todos"));
    };
    edtOrigem->OnExit = [this, writeOrigem](TObject*) {
        if (!edtOrigem->Text().trimmed().isEmpty()) return;
        CodigoOrigem = -1;
        writeOrigem(QStringLiteral("Todos"));
    };
    label(f, QStringLiteral("Descrição"), 8, 558, 100);
    edtDescricao = edit(f, QStringLiteral("edtDescricao"), 8, 576, 392);
    edtDescricao->SetMaxLength(60);
    label(f, QStringLiteral("Usuário que recebeu / vendeu"), 8, 602, 250);
    cbxUsuarios = new TComboBox(f);
    cbxUsuarios->SetName(QStringLiteral("cbxUsuarios"));
    cbxUsuarios->SetStyle(csDropDownList);
    cbxUsuarios->SetBounds(8, 620, 300, 24);
    cbTodosUsuarios = check(f, QStringLiteral("cbTodosUsuarios"), QStringLiteral("Todos"), 314, 620, 80);
    btnSelecionarTipos =
        button(f, QStringLiteral("btnSelecionarTipos"), QStringLiteral("Selecionar Tipos de Cobranças"), 8, 650, 230);
    lblTiposSelecionados = label(f, QString(), 244, 656, 160);
    cbSomenteOS = check(f, QStringLiteral("cbSomenteOS"), QStringLiteral("Somente de Origem O.S."), 8, 682, 200);
    btnListaMensalista =
        button(f, QStringLiteral("btnListaMensalista"), QStringLiteral("Lista &Mensalista"), 214, 677, 186);
    // Hidden until FormShow finds a line of business that uses them. Filtro ignores the ticks of
    // the two boxes while they are hidden, so a hidden box cannot narrow the listing.
    for (QWidget* w : std::initializer_list<QWidget*>{cbApenasMensalistas, cbContasSemOS, btnListaMensalista})
        w->setVisible(false);
    btnFiltrar = button(f, QStringLiteral("btnFiltrar"), QStringLiteral("Filtrar"), 8, 708, 120);
    btnZerar = button(f, QStringLiteral("btnZerar"), QStringLiteral("Zerar Filtro"), 134, 708, 120);
    LaterButtons << button(f, QStringLiteral("btnLancar"), QStringLiteral("Lançar"), 260, 708, 70);
    btnImprimir = button(f, QStringLiteral("btnImprimir"), QStringLiteral("Imprimir"), 334, 708, 70);
    for (TButton* b : LaterButtons) b->SetEnabled(false);

    // Selection sums wait one second after the last click or arrow key, since each of these
    // restarts the timer. Walking through twenty rows quickly then costs one pass over the
    // selection and not twenty.
    tmSoma = new TTimer(this);
    tmSoma->SetInterval(1000);
    tmSoma->SetEnabled(false);
    // One millisecond is enough to return to the event loop, which lets the grid paint its rows
    // before the sums statements run.
    tmTotais = new TTimer(this);
    tmTotais->SetInterval(1);
    tmTotais->SetEnabled(false);

    // The customer search panel, hidden until asked for.
    pnlBuscaCliente = new TPanel(this);
    pnlBuscaCliente->SetName(QStringLiteral("pnlBuscaCliente"));
    pnlBuscaCliente->SetCaption(QString());
    pnlBuscaCliente->SetBounds(130, 120, 600, 360);
    label(pnlBuscaCliente, QStringLiteral("Clientes"), 8, 6, 200);
    edtBuscaCliente = edit(pnlBuscaCliente, QStringLiteral("edtBuscaCliente"), 8, 26, 360);
    rbContenha = new TRadioButton(pnlBuscaCliente);
    rbContenha->SetName(QStringLiteral("rbContenha"));
    rbContenha->SetCaption(QStringLiteral("C&ontenha..."));
    rbContenha->SetBounds(376, 28, 104, 22);
    // Ticked before its OnClick is attached further down, so building the form does not start a
    // customer search.
    rbContenha->SetChecked(true);
    rbIniciaCom = new TRadioButton(pnlBuscaCliente);
    rbIniciaCom->SetName(QStringLiteral("rbIniciaCom"));
    rbIniciaCom->SetCaption(QStringLiteral("&Inicia com..."));
    rbIniciaCom->SetBounds(484, 28, 108, 22);
    qryBuscaCliente = new TQuery(db_);
    dsBuscaCliente = new TDataSource(qryBuscaCliente);
    grdBuscaCliente = new TDBGrid(pnlBuscaCliente);
    grdBuscaCliente->SetName(QStringLiteral("grdBuscaCliente"));
    grdBuscaCliente->SetBounds(8, 56, 584, 236);
    grdBuscaCliente->SetDataSource(dsBuscaCliente);
    grdBuscaCliente->SetReadOnly(true);
    grdBuscaCliente->SetOptions((grdBuscaCliente->Options() | dgRowSelect) & ~dgEditing);
    const struct {
        const char *field, *title;
        int width;
    } buscaCols[] = {{"COD_CLIENTE", "Código", 60},
                     {"NOME_RAZAO", "Nome", 170},
                     {"FANTASIA", "Fantasia", 120},
                     {"CLI_CREDITO", "Crédito Disp.", 90},
                     {"TELEFONE", "Telefone", 100},
                     {"CPF_CNPJ", "CPF/CNPJ", 120},
                     {"ENDERECO_RESIDENCIAL", "Endereço", 160},
                     {"NR_RESIDENCIAL", "Nº", 50},
                     {"BAIRRO_RESIDENCIAL", "Bairro", 120}};
    for (const auto& c : buscaCols)
        grdBuscaCliente->AddColumn(QLatin1String(c.field), QString::fromUtf8(c.title), c.width);
    lblBuscaCliente = label(pnlBuscaCliente, QString(), 8, 298, 584);
    btnBuscaOK = button(pnlBuscaCliente, QStringLiteral("btnBuscaOK"), QStringLiteral("F4 - OK"), 352, 322, 116);
    btnBuscaCancelar =
        button(pnlBuscaCliente, QStringLiteral("btnBuscaCancelar"), QStringLiteral("F3 - Cancelar"), 476, 322, 116);
    pnlBuscaCliente->SetVisible(false);
    tmBuscaCliente = new TTimer(this);
    tmBuscaCliente->SetInterval(300);
    tmBuscaCliente->SetEnabled(false);
    // Switches itself off before searching, which makes the repeating timer fire once for each
    // pause in the typing.
    tmBuscaCliente->OnTimer = [this](TObject*) {
        tmBuscaCliente->SetEnabled(false);
        BuscaCliente();
    };
    // Off and on again restarts the 300 ms wait. Keys at 0, 100 and 200 ms lead to one search, at
    // about 500 ms, with the full text.
    edtBuscaCliente->OnChange = [this](TObject*) {
        tmBuscaCliente->SetEnabled(false);
        tmBuscaCliente->SetEnabled(true);
    };
    // Down and Page Down lead from the search text to the result rows. The key is zeroed so that
    // the box does not act on it too.
    edtBuscaCliente->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        if (key == VK_DOWN || key == VK_NEXT) {
            key = 0;
            grdBuscaCliente->SetFocus();
        }
    };
    // Enter takes the customer under the cursor. Esc goes back to the search text and leaves the
    // panel open, so another name can be tried; F3 or the cancel button is what closes it.
    grdBuscaCliente->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        if (key == VK_RETURN) {
            key = 0;
            ConfirmarBuscaCliente();
        } else if (key == VK_ESCAPE) {
            key = 0;
            edtBuscaCliente->SetFocus();
        }
    };
    // A change between "contains" and "starts with" searches at once, because there is no further
    // typing to wait for.
    for (TRadioButton* rb : {rbContenha, rbIniciaCom}) rb->OnClick = [this](TObject*) { BuscaCliente(); };
    // Keeps the line under the result grid on the current customer. BuscaCliente also calls this
    // handler by hand, so it has to cope with a closed or empty query, for which the line is
    // cleared.
    qryBuscaCliente->AfterScroll = [this](TDataSet*) {
        if (!qryBuscaCliente->Active() || qryBuscaCliente->IsEmpty()) {
            lblBuscaCliente->SetCaption(QString());
            return;
        }
        auto t = [this](const char* n) { return qryBuscaCliente->FieldByName(QLatin1String(n))->AsString().trimmed(); };
        lblBuscaCliente->SetCaption(t("NOME_RAZAO") + QStringLiteral(" - ") + t("ENDERECO_RESIDENCIAL") +
                                    QStringLiteral(", ") + t("NR_RESIDENCIAL") + QStringLiteral(" - ") +
                                    t("BAIRRO_RESIDENCIAL"));
    };
    btnBuscaOK->OnClick = [this](TObject*) { ConfirmarBuscaCliente(); };
    btnBuscaCancelar->OnClick = [this](TObject*) { FecharBuscaCliente(); };
    // Entering the read-only box opens the search, as its text cannot be typed. For that reason
    // FecharBuscaCliente must send the focus elsewhere.
    edtCliente->OnEnter = [this](TObject*) { AbrirBuscaCliente(); };

    OnShow = [this](TObject*) { FormShow(); };
    OnResize = [this](TObject*) { Arrange(); };
    OnKeyDown = [this](TObject*, Word& k, TShiftState shift) { FormKeyDown(k, shift); };
    btnFiltrar->OnClick = [this](TObject*) { Filtrar(); };
    btnImprimir->OnClick = [this](TObject*) { Imprimir(); };
    btnListaMensalista->OnClick = [this](TObject*) {
        TcadMensalistasF list(this, db_);
        list.ShowModal();
    };
    btnZerar->OnClick = [this](TObject*) { ZerarFiltro(); };
    btnLimpaDatas->OnClick = [this](TObject*) {
        edtInicio->SetText(QString());
        edtFim->SetText(QString());
    };
    btnTravarCtrl->OnClick = [this](TObject*) { btnTravarCtrlClick(); };
    btnEsconde->OnClick = [this](TObject*) { btnEscondeClick(); };
    edtInicio->OnExit = [this](TObject*) { edtInicioExit(); };
    edtRecibo->OnExit = [this](TObject*) { NumberListExit(edtRecibo); };
    edtBoleto->OnExit = [this](TObject*) { NumberListExit(edtBoleto); };
    // Refreshes the listing at once when there is one. Before the first listing the query is
    // closed, and the tick waits for the next Filtrar.
    cbNaoRetiradas->OnClick = [this](TObject*) {
        if (qryReceber->Active()) Filtrar();
    };
    cbNfse->OnClick = [this](TObject*) {
        if (qryReceber->Active()) Filtrar();
    };
    // Asking for all users also takes the received instalments out of the listing. Code that wants
    // "Recebidas" ticked together with all users must therefore tick it after this box, as
    // FormShow does.
    cbTodosUsuarios->OnClick = [this](TObject*) {
        if (cbTodosUsuarios->Checked()) {
            cbxUsuarios->SetItemIndex(0);
            cbItem[Recebidas]->SetChecked(false);
        }
    };
    cbxUsuarios->OnChange = [this](TObject*) {
        if (cbxUsuarios->ItemIndex() > 0) cbTodosUsuarios->SetChecked(false);
    };
    // The flag is shared by the whole application, so it is raised while this list has the focus
    // and lowered on leaving. The destructor lowers it as well, for a form that closes with the
    // focus still here.
    cbxUsuarios->OnEnter = [](TObject*) {
        if (dadosF) dadosF->KeepEnterKey = true;
    };
    cbxUsuarios->OnExit = [](TObject*) {
        if (dadosF) dadosF->KeepEnterKey = false;
    };
    btnSelecionarTipos->OnClick = [this](TObject*) {
        TSelecionaTpCobrancaF picker(this, db_);
        // Cancelling the picker leaves the earlier choice, its counter and the listing as they
        // were.
        if (picker.ShowModal() != mrOk) return;
        TiposSelecionados = picker.Escolhidos;
        lstCobrancaManual.Todos->SetChecked(false);
        lblTiposSelecionados->SetCaption(picker.Contador);
        Filtrar();
    };
    suiDBGrid1->OnTitleClick = [this](TColumn* c) {
        if (c) suiDBGrid1TitleClick(c->FieldName());
    };
    // Restarts the wait for the selection sums, so a run of Ctrl clicks is summed once, after the
    // last one.
    suiDBGrid1->OnCellClick = [this](TColumn*) {
        tmSoma->SetEnabled(false);
        tmSoma->SetEnabled(true);
    };
    tmSoma->OnTimer = [this](TObject*) {
        tmSoma->SetEnabled(false);
        Soma();
    };
    // Stops first, then runs the sums for the listing just opened: Filtrar arms this timer once
    // per listing.
    tmTotais->OnTimer = [this](TObject*) {
        tmTotais->SetEnabled(false);
        qryReceberAfterOpen();
    };
    BuildRowMenu();
    LigarNfse();
    LigarRecibos();
    DoCreate();
}

// ---- The row menu and the row actions ------------------------------------------------------------

namespace {
namespace G = ConsultaReceberGridRules;
} // namespace

// Creates the row menu and fills ItensMenu, the map through which the rest of the console finds
// its entries. The key is the full caption, ampersand and accents included, and looking up an
// unknown key gives a null pointer that the calls here use without a test. A changed caption must
// therefore be changed in every lookup, in BuildMenu's keys and in RequiredScreen.
void TcadConsultaReceberF::BuildRowMenu()
{
    pmParcelas = new TPopupMenu(this);
    TMenuItem* root = pmParcelas->Items();
    // Two entries carry the same caption "Desfazer NFS-e". The second is kept under "Desfazer
    // NFS-e 2", because an insert with the same key would replace the first in the map; the user
    // sees the caption without the 2.
    auto add = [&](TMenuItem* parent, const QString& key) {
        TMenuItem* item =
            parent->Add(key == QLatin1String("Desfazer NFS-e 2") ? QStringLiteral("Desfazer NFS-e") : key);
        ItensMenu.insert(key, item);
        return item;
    };
    // Adds a parent entry and its children. The children go into ItensMenu under their own
    // captions, so a caption must be unique over the whole menu and not just within its group.
    auto group = [&](const QString& key, const QStringList& children) {
        TMenuItem* g = add(root, key);
        for (const QString& c : children) add(g, c);
    };
    add(root, QStringLiteral("&Ver Cadastro"));
    add(root, QStringLiteral("Nova Venda"));
    add(root, QStringLiteral("&Lançar conta avulsa"))->OnClick = [this](TObject*) { LancarContaAvulsa(); };
    add(root, QStringLiteral("* Visualizar Cheques *"));
    group(QStringLiteral("Recibo"), {"&Imprimir Recibo Normal", "Imprimir Recibo &Fiscal", "I&mprimir Recibo 1 a 1",
                                     "&Desfazer Recibo Normal", "D&esfazer Recibo Fiscal"});
    group(QStringLiteral("Alterar"),
          {"&Data Venda", "Data &Baixa", "Descrição", "&Valor", "V&encimento", "Nº V&enda", "Nº &OS", "&Grupo"});
    add(root, QStringLiteral("&Baixar Parcela"));
    add(root, QStringLiteral("&Desfazer Recebimentos"))->OnClick = [this](TObject*) { DesfazerRecebimentos(); };
    add(root, QStringLiteral("&Excluir"))->OnClick = [this](TObject*) { Excluir(); };
    ItensMenu.value(QStringLiteral("&Imprimir Recibo Normal"))->OnClick = [this](TObject*) { FazerRecibo(false); };
    ItensMenu.value(QStringLiteral("Imprimir Recibo &Fiscal"))->OnClick = [this](TObject*) { FazerRecibo(true); };
    ItensMenu.value(QStringLiteral("I&mprimir Recibo 1 a 1"))->OnClick = [this](TObject*) { ImprimirRecibo1a1(); };
    ItensMenu.value(QStringLiteral("&Desfazer Recibo Normal"))->OnClick = [this](TObject*) { DesfazerRecibo(false); };
    ItensMenu.value(QStringLiteral("D&esfazer Recibo Fiscal"))->OnClick = [this](TObject*) { DesfazerRecibo(true); };
    add(root, QStringLiteral("Arquivar Conta (Guardar)"));
    group(QStringLiteral("Boleto"), {"Gerar Bo&leto", "Desfazer B&oleto", "Não gerar remessa",
                                     "Informar Nº Manualmente", "Imprimir Capa", "Reimprimir Boleto"});
    TMenuItem* adm = add(ItensMenu.value(QStringLiteral("Boleto")), QStringLiteral("Boleto p/ Administrador"));
    add(adm, QStringLiteral("Enviar (Atualizar)"));
    add(adm, QStringLiteral("Remover"));
    group(QStringLiteral("Débito Automático"), {"Colocar Parcela no Débito Aut.", "Retirar Parcela do Débito Aut."});
    group(QStringLiteral("Reparcelamento"), {"Re&parcelamento", "Desfa&zer Reparcelamento"});
    group(QStringLiteral("Carnê / Promissória"), {"Imprimir &Carnê", "I&mprimir Promissória"});
    add(root, QStringLiteral("&Tipo de Cobrança"));
    add(root, QStringLiteral("&Histórico de Cobrança"));
    group(QStringLiteral("NFS-e / NF-e"), {"Gerar NFS-e", "Imprimir NFS-e", "Desfazer NFS-e", "Informar NFS-e",
                                           "Desfazer NFS-e 2", "Tirar Vlr. NFS-e", "Desfazer Vlr. NFS-e"});
    add(root, QStringLiteral("Copiar email"));
    const QStringList toggles = G::ColumnToggles();
    // Runs in step with G::ColumnToggles(): caption i shows or hides field i. There are 16 fields,
    // so a caption added there needs its field here at the same position, or the loop would read
    // past the end.
    static const char* const kToggleFields[] = {
        "DT_VENDA",        "NF",           "PARCELA",       "CLI_FANTASIA",      "DT_VENCIMENTO",
        "DT_PGTO",         "VL_PARCELA",   "DESCRICAO",     "VL_JUROS_CALC",     "VL_DESCONTO",
        "VL_REC_DINHEIRO", "VL_REC_BANCO", "VL_REC_CHEQUE", "VL_TROCO_DINHEIRO", "VL_TROCO_BANCO",
        "VL_TROCO_CHEQUE"};
    for (int i = 0; i < toggles.size(); ++i) {
        TMenuItem* t = add(root, toggles[i]);
        const QString field = QLatin1String(kToggleFields[i]);
        // The tick is flipped first and the column then follows it. A field the grid has no column
        // for changes its tick and nothing more.
        t->OnClick = [this, t, field](TObject*) {
            t->SetChecked(!t->Checked());
            if (TColumn* c = suiDBGrid1->ColumnByField(field)) c->SetVisible(t->Checked());
        };
    }
    ItensMenu.value(QStringLiteral("Alterar"))->OnClick = [this](TObject*) { AlterarComCadeado(); };
    ItensMenu.value(QStringLiteral("Nº V&enda"))->OnClick = [this](TObject*) { AlterarNumero(false); };
    // "Alteração de data" on the current instalment: its sale date, or its settlement's date and time.
    auto alterarData = [this](bool baixa) {
        // Serves both date entries of "Alterar". The lambda is copied into the two handlers, so it
        // may hold on to the form alone and not to locals of this method.
        if (!qryReceber->Active() || qryReceber->IsEmpty()) return;
        auto intOf = [&](const char* n) {
            TField* x = qryReceber->FindField(QLatin1String(n));
            return x && !x->IsNull() ? x->AsInteger() : 0;
        };
        TcadAlteraDataBancoF dialog(this);
        const int rec = intOf("REC_CODIGO");
        dialog.InstalmentCode = rec;
        // The row's origin decides which number the dialog gets, and the first match wins: a row
        // with rental 5 and sale 120 is treated as rental 5. A row with none of the three leaves
        // the dialog with the instalment code alone.
        if (intOf("LOCACAO_CODIGO") > 0) dialog.RentalCode = intOf("LOCACAO_CODIGO");
        else if (intOf("NR_OS") > 0) dialog.ServiceOrderNumber = intOf("NR_OS");
        else if (intOf("NOTA_FISCAL") > 0) dialog.SaleNumber = intOf("NOTA_FISCAL");
        if (baixa) {
            dialog.SettlementMode = true;
            dialog.SettlementCode = intOf("RECTO_CODIGO");
            dialog.UseDateTime();
        } else {
            dialog.SaleDateMode = true;
        }
        dialog.ShowModal();
        // Lists again whether or not the dialog changed something, since its outcome is not asked
        // for here, and returns to the same instalment.
        VoltarPara(rec);
    };
    ItensMenu.value(QStringLiteral("&Data Venda"))->OnClick = [alterarData](TObject*) { alterarData(false); };
    ItensMenu.value(QStringLiteral("Data &Baixa"))->OnClick = [alterarData](TObject*) { alterarData(true); };
    ItensMenu.value(QStringLiteral("Nº &OS"))->OnClick = [this](TObject*) { AlterarNumero(true); };
    ItensMenu.value(QStringLiteral("Arquivar Conta (Guardar)"))->OnClick = [this](TObject*) { Arquivar(); };
    ItensMenu.value(QStringLiteral("&Baixar Parcela"))->OnClick = [this](TObject*) {
        cadBaixaReceberU::SettleFromConsole(*this);
    };
    ItensMenu.value(QStringLiteral("&Ver Cadastro"))->OnClick = [this](TObject*) { VerCadastro(); };
    ItensMenu.value(QStringLiteral("Nova Venda"))->OnClick = [this](TObject*) { AbrirVenda(0); };
    ItensMenu.value(QStringLiteral("* Visualizar Cheques *"))->OnClick = [this](TObject*) { VisualizarCheques(); };
    // The hooks run after the last entry has been added, so each gets a form whose ItensMenu is
    // complete. The handlers assigned below come later and replace whatever a hook may have put on
    // those same entries.
    cadBoletoU::HookConsole(*this);
    cadRemessaBoletoU::HookConsole(*this);
    cadCobrancaU::HookConsole(*this);
    cadConsultaReceberDica::HookConsole(*this);
    ItensMenu.value(QStringLiteral("Descrição"))->OnClick = [this](TObject*) { AlterarDescricao(); };
    ItensMenu.value(QStringLiteral("V&encimento"))->OnClick = [this](TObject*) { AlterarVencimento(); };
    ItensMenu.value(QStringLiteral("&Grupo"))->OnClick = [this](TObject*) { AlterarGrupo(); };
    ItensMenu.value(QStringLiteral("&Tipo de Cobrança"))->OnClick = [this](TObject*) { AlterarTipoCobranca(); };
    suiDBGrid1->OnDblClick = [this](TObject*) { AbrirOrigem(); };
    // Tells a right click on the titles from one on a row by the cursor's height inside the grid.
    // With titles 24 pixels high and a frame of 1, y from 0 to 24 is the title row and 25 is the
    // first data row.
    pmParcelas->OnPopup = [this](TObject*) {
        // Over the column titles means over the grid's own title row: the rows below it, the
        // first two included, get the row menu.
        const QHeaderView* titles = suiDBGrid1->horizontalHeader();
        const int y = suiDBGrid1->mapFromGlobal(QCursor::pos()).y();
        PrepararMenu(titles->isVisible() && y >= 0 && y < titles->height() + suiDBGrid1->frameWidth());
    };
    suiDBGrid1->SetPopupMenu(pmParcelas);

    // Delete and Ctrl+A are used up here. The arrow keys only restart the wait for the sums and
    // are left as they are, because the grid still has to move its cursor with them.
    suiDBGrid1->OnKeyDown = [this](TObject*, Word& key, TShiftState shift) {
        if (key == VK_DELETE) {
            key = 0;
            Excluir();
        } else if (key == 'A' && shift.Contains(ssCtrl)) {
            key = 0;
            SelecionarTodos();
        } else if (key == VK_UP || key == VK_DOWN) {
            tmSoma->SetEnabled(false);
            tmSoma->SetEnabled(true);
        }
    };
    // The grid's own painting is off so that the colours can be put on the canvas first;
    // DefaultDrawColumnCell then draws the text with them. An invalid colour from CellColour
    // leaves the brush or font as the grid set it.
    suiDBGrid1->SetDefaultDrawing(false);
    suiDBGrid1->OnDrawColumnCell = [this](TObject*, const TRect& rect, int dataCol, TColumn* column,
                                          TGridDrawState state) {
        const G::TCor cor = CorDaCelula(column ? column->FieldName() : QString(), (state & gdSelected) != 0);
        if (TCanvas* cv = suiDBGrid1->Canvas()) {
            if (cor.Fundo.isValid()) cv->Brush().SetColor(QColorToColor(cor.Fundo));
            if (cor.Texto.isValid()) cv->Font().SetColor(QColorToColor(cor.Texto));
        }
        suiDBGrid1->DefaultDrawColumnCell(rect, dataCol, column, state);
    };
}

// A right is held when the user's row has 'S' in the named column. Without a data module, with a
// closed query or with no user row the answer is no, which sends the callers to the supervisor
// keypad instead of letting the action through.
bool TcadConsultaReceberF::Direito(const QString& column) const
{
    return dadosF && dadosF->qryUsuarios->Active() && !dadosF->qryUsuarios->IsEmpty() &&
           dadosF->qryUsuarios->FieldByName(column)->AsString() == QLatin1String("S");
}

// Collects what the colour rules need from the query's current record, which has to be the row
// being painted, and leaves the decision to CellColour. Fields are looked up with FindField, so a
// listing without one of them counts as date 0, false or empty text and painting goes on.
G::TCor TcadConsultaReceberF::CorDaCelula(const QString& field, bool selecionada) const
{
    G::TLinhaCor r;
    auto f = [&](const char* name) { return qryReceber->FindField(QLatin1String(name)); };
    auto date = [&](const char* name) {
        TField* x = f(name);
        return x && !x->IsNull() ? x->AsDateTime() : rtl::TDateTime(0);
    };
    auto positive = [&](const char* name) {
        TField* x = f(name);
        return x && !x->IsNull() && x->AsFloat() > 0;
    };
    auto text = [&](const char* name) {
        TField* x = f(name);
        return x ? x->AsString() : QString();
    };
    r.DtVencimento = date("DT_VENCIMENTO");
    r.DtProgramacao = date("DT_PROGRAMACAO");
    r.DtVencCobranca = date("DT_VENC_COBRANCA");
    r.Excluida = f("USUARIO_EXCLUIU") && !f("USUARIO_EXCLUIU")->IsNull();
    r.Baixada = text("BO_RECEBIDA") == QLatin1String("S");
    r.Reparcelada = f("REC_REPARCELAMENTO") && !f("REC_REPARCELAMENTO")->IsNull();
    // Either code is enough: a boleto of the system or a number entered by hand.
    r.ComBoleto = positive("BOLETO_CODIGO") || positive("BOLETO_CODIGOMANUAL");
    r.BoletoEnviadoEmail = positive("BOLETO_EMAILENVIADO");
    r.NotaEmitida = text("VENDA_STATUS_NOTA").trimmed() == QLatin1String("EMITIDA");
    r.DebitoAutomatico = f("REC_DEBAUTO") && !f("REC_DEBAUTO")->IsNull() && f("REC_DEBAUTO")->AsInteger() == 1;
    r.Avulsa = f("COD_SETOR") && !f("COD_SETOR")->IsNull() && f("COD_SETOR")->AsInteger() == -14;
    r.Arquivada = text("REC_ARQUIVADA") == QLatin1String("S");
    if (TField* x = f("VL_RECEBIDO")) r.VlRecebido = rtl::Currency(x->AsFloat());
    r.Recibo = positive("RECIBO");
    r.ReciboFiscal = positive("RECIBO_FISCAL");
    r.Nfse = positive("NFSE_NR") || positive("ID_RESIDUO") || positive("RESIDUO");
    r.NfseArquivo = !text("NFSE_CAMINHO").isEmpty();
    G::TContextoCor ctx;
    // Hoje, when set on the form, stands in for the system date. Filtro uses the same rule, so the
    // colours and the listing agree on which instalments are overdue.
    ctx.Hoje = Hoje != 0 ? Hoje : rtl::Date();
    ctx.CacambasOuLocacoes = IsCacambasOuLocacoes(ramo_);
    ctx.Selecionada = selecionada;
    ctx.GradeComFoco = suiDBGrid1->hasFocus();
    // Built once, on the first painted cell, since this runs for each cell. The field is
    // upper-cased before the lookup, and a column that is not in the map is coloured as Outra.
    static const QMap<QString, G::TCelula> kCells = {{"DT_VENDA", G::TCelula::DtVenda},
                                                     {"NF", G::TCelula::Numero},
                                                     {"NR_OS", G::TCelula::OS},
                                                     {"PARCELA", G::TCelula::Parc},
                                                     {"TOTPARCELAS", G::TCelula::Total},
                                                     {"NOME_RAZAO", G::TCelula::Cliente},
                                                     {"CLI_FANTASIA", G::TCelula::Fantasia},
                                                     {"VL_RECEBIDO", G::TCelula::VlRecebido}};
    return G::CellColour(r, kCells.value(field.toUpper(), G::TCelula::Outra), ctx);
}

// Runs at each popup. It gathers the state of the current row, the user's rights and the screens
// that are available into a TContextoMenu, lets BuildMenu decide, and applies the answer to the
// menu items. The row flags come from the current record alone, even when several rows are
// selected.
void TcadConsultaReceberF::PrepararMenu(bool sobreTitulos)
{
    G::TContextoMenu m;
    const bool listed = qryReceber->Active() && !qryReceber->IsEmpty();
    // Without rows the count is 0 and the row flags keep their defaults, so the menu can still be
    // opened over an empty grid.
    m.Linhas = listed ? qryReceber->RecordCount() : 0;
    if (listed) {
        auto has = [&](const char* n) {
            TField* x = qryReceber->FindField(QLatin1String(n));
            return x && !x->IsNull();
        };
        m.Excluida = has("USUARIO_EXCLUIU");
        m.Baixada = qryReceber->FieldByName(QStringLiteral("BO_RECEBIDA"))->AsString() == QLatin1String("S");
        m.Arquivada = qryReceber->FieldByName(QStringLiteral("REC_ARQUIVADA"))->AsString() == QLatin1String("S");
        m.Reparcelada = has("REC_REPARCELAMENTO");
        m.ComRecto = has("RECTO_CODIGO");
        // A cheque to look at needs both a receipt and a cheque amount above zero.
        // VisualizarCheques opens the cheques by that receipt code.
        m.ComCheque = m.ComRecto && qryReceber->FieldByName(QStringLiteral("VL_REC_CHEQUE"))->AsFloat() > 0;
        m.ArquivoNfse = !qryReceber->FieldByName(QStringLiteral("NFSE_CAMINHO"))->AsString().isEmpty();
    }
    m.ExcluirReceber = Direito(QStringLiteral("EXCLUIR_RECEBER"));
    m.BaixarReceber = Direito(QStringLiteral("BAIXA_RECEBER"));
    m.AlterarDestravado = alterarDestravado_;
    // The unlock given by AlterarComCadeado is good for one popup. Clearing it right after it is
    // copied makes the next popup ask for a supervisor again.
    alterarDestravado_ = false;
    m.SobreTitulos = sobreTitulos;
    for (const char* screen : {"TcadBaixaReceberF", "TcadChequesF", "TcadAlteraDataBancoF"})
        if (PrincipalScreens::Available(QLatin1String(screen))) m.Telas.insert(QLatin1String(screen));
    // "Imprimir Capa" comes with the booklet layouts.
    if (PrincipalScreens::Available(QStringLiteral("TrelCarneF"))) m.Telas.insert(QStringLiteral("TrelCarneF"));
    const SalesScreens::TNfseService& nfse = SalesScreens::NfseService();
    // Issuing needs both functions of the service, printing just its own, so the two abilities are
    // reported apart.
    if (nfse.Descricao && nfse.Envia) m.Telas.insert(QLatin1String(G::kNfseEnvia));
    if (nfse.Imprime) m.Telas.insert(QLatin1String(G::kNfseImprime));
    if (const QWidget* b = findChild<QWidget*>(QStringLiteral("btnHistCobr"))) m.HistoricoHabilitado = b->isEnabled();
    // Asks for each entry which screen it needs and reports the ones that are there. An entry with
    // no such need returns empty text and is passed over.
    for (auto it = ItensMenu.cbegin(); it != ItensMenu.cend(); ++it) {
        const QString screen = G::RequiredScreen(it.key());
        if (!screen.isEmpty() && PrincipalScreens::Available(screen)) m.Telas.insert(screen);
    }
    // With fewer than two rows selected, Soma selects the current row and sums it at once, so that
    // the amounts under the grid belong to the row the menu is about. A larger selection is left
    // untouched.
    if (listed && suiDBGrid1->SelectedRows().size() < 2) Soma();
    const QMap<QString, G::TEntrada> e = G::BuildMenu(m);
    for (auto it = e.cbegin(); it != e.cend(); ++it) {
        TMenuItem* item = ItensMenu.value(it.key());
        // BuildMenu may answer for a key this menu has no item for; such a key is skipped. Items
        // it does not mention keep the state they had.
        if (!item) continue;
        item->SetEnabled(it->Enabled);
        item->SetVisible(it->Visible);
        item->SetCaption(it->Caption);
        // The padlock: the entry asks for a supervisor first.
        item->SetTag(it->Cadeado ? 1 : 0);
        // The empty icon matters as much as the padlock: the items live as long as the form, and
        // an icon from an earlier popup would otherwise stay. The tag set above is read again in
        // AlterarTipoCobranca.
        item->Action()->setIcon(it->Cadeado ? look::PadlockIcon() : QIcon());
    }
    // Comes after the loop so that it has the last word: a new sale depends on the sales screen
    // being available and not on the current row.
    ItensMenu.value(QStringLiteral("Nova Venda"))
        ->SetEnabled(PrincipalScreens::Available(QStringLiteral("TcadVendaF")));
    // Publishing is offered where the "Boletos ADM" button is.
    if (const TButton* adm = findChild<TButton*>(QStringLiteral("btnBoletosAdm")))
        ItensMenu.value(QStringLiteral("Boleto p/ Administrador"))->SetVisible(adm->Visible());
    // A locked "Alterar" opens none of its entries until a supervisor unlocks it.
    if (e.value(QStringLiteral("Alterar")).Cadeado)
        for (const char* k :
             {"&Data Venda", "Data &Baixa", "Descrição", "&Valor", "V&encimento", "Nº V&enda", "Nº &OS", "&Grupo"})
            ItensMenu.value(QString::fromUtf8(k))->SetEnabled(false);
}

// Reached by a click on "Alterar". A user with the right needs nothing from it, as the submenu
// opens by itself. Otherwise the supervisor keypad is shown, and a true result from it ends the
// action, here as in the other callers.
void TcadConsultaReceberF::AlterarComCadeado()
{
    if (Direito(QStringLiteral("EXCLUIR_RECEBER"))) return;
    if (PrincipalHooks::Keypad()(QStringLiteral("EXCLUIR_RECEBER"), QStringLiteral("ALTERAR CONTA RECEBER"))) return;
    alterarDestravado_ = true;
    const QPoint at = QCursor::pos();
    // The menu has closed by now, so it is opened again at the same spot after 200 ms, with
    // alterarDestravado_ telling PrepararMenu to unlock the entries. The timer is tied to the form
    // and is dropped if the form goes first.
    QTimer::singleShot(200, this, [this, at] { pmParcelas->Popup(at.x(), at.y()); });
}

// Follows the pattern of the change actions: note the current instalment, ask, change every
// selected row, list again and return to the noted row. Cancelling changes nothing and runs no
// listing.
void TcadConsultaReceberF::AlterarDescricao()
{
    if (!qryReceber->Active() || qryReceber->IsEmpty()) return;
    const int current = qryReceber->FieldByName(QStringLiteral("REC_CODIGO"))->AsInteger();
    TcadAlteraDescricaoF d(this, qryReceber->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
    d.ShowModal();
    if (!d.Confirmado) return;
    ReceberAlterarRules::SetDescription(*dadosF, CodigosSelecionados(), d.Descricao);
    VoltarPara(current);
}

void TcadConsultaReceberF::AlterarVencimento()
{
    if (!qryReceber->Active() || qryReceber->IsEmpty()) return;
    const int current = qryReceber->FieldByName(QStringLiteral("REC_CODIGO"))->AsInteger();
    // Taken before the dialog opens, so the rows changed are those selected when the entry was
    // chosen.
    const QList<int> selected = CodigosSelecionados();
    TalteraVencimentoF d(this, db_, current, ramo_ == QStringLiteral("CAÇAMBAS"));
    d.ShowModal();
    if (!d.Confirmado) return;
    // The other selected rows take the new dates.
    QList<int> others = selected;
    // The dialog was given the current instalment, so just the rest is updated here. With 10, 11
    // and 12 selected and 11 current, 10 and 12 take the new dates. A due date of 0, or no other
    // row, skips the update.
    others.removeAll(current);
    if (d.Novo.Vencimento != 0 && !others.isEmpty())
        ReceberAlterarRules::SetDueDates(*dadosF, others, d.Novo.Vencimento, d.Novo.Programacao);
    VoltarPara(current);
}

// The dialog gets all the selected codes and does the saving, and the console lists again when
// Salvo says it did. A listing without a GRUPO column opens the dialog with empty text.
void TcadConsultaReceberF::AlterarGrupo()
{
    if (!qryReceber->Active() || qryReceber->IsEmpty()) return;
    const int current = qryReceber->FieldByName(QStringLiteral("REC_CODIGO"))->AsInteger();
    TField* grupo = qryReceber->FindField(QStringLiteral("GRUPO"));
    TcadAlteraGrupoReceberF d(this, db_, CodigosSelecionados(), grupo ? grupo->AsString() : QString());
    d.ShowModal();
    if (d.Salvo) VoltarPara(current);
}

// The tests before the dialog run in order and stop early: the keypad appears when PrepararMenu
// marked the entry with a padlock and the user still lacks the right. The dialog starts from the
// current row's type and date, with no value where the row has none, and is given every selected
// code.
void TcadConsultaReceberF::AlterarTipoCobranca()
{
    if (!qryReceber->Active() || qryReceber->IsEmpty()) return;
    // Without the right the entry carries a padlock: a supervisor opens it.
    if (ItensMenu.value(QStringLiteral("&Tipo de Cobrança"))->Tag() == 1 &&
        !Direito(QStringLiteral("EXCLUIR_RECEBER")) &&
        PrincipalHooks::Keypad()(QStringLiteral("EXCLUIR_RECEBER"), QStringLiteral("ALTERAR CONTA RECEBER")))
        return;
    const int current = qryReceber->FieldByName(QStringLiteral("REC_CODIGO"))->AsInteger();
    TField* tipo = qryReceber->FindField(QStringLiteral("TPCOBRANCA_CODIGO"));
    TField* quando = qryReceber->FindField(QStringLiteral("DT_COBRANCA"));
    TcadTipoCobrancaF d(this, db_, CodigosSelecionados(),
                        tipo && !tipo->IsNull() ? std::optional<int>(tipo->AsInteger()) : std::nullopt,
                        quando && !quando->IsNull() ? quando->AsDateTime() : rtl::TDateTime(0));
    d.ShowModal();
    if (d.Salvo) VoltarPara(current);
}

// Grid rows count from 0, so the loop selects 0 to RecordCount - 1. The sums go through the timer
// like any other change of selection.
void TcadConsultaReceberF::SelecionarTodos()
{
    if (!qryReceber->Active()) return;
    for (int i = 0; i < qryReceber->RecordCount(); ++i) suiDBGrid1->SelectRow(i, true);
    tmSoma->SetEnabled(false);
    tmSoma->SetEnabled(true);
}

// Turns the grid selection into the rows the undo and exclusion rules work on. With fewer than two
// rows selected the query's current record is used and selected, even if another single row was
// marked. Rows with no usable key are left out, so the result can be shorter than the selection,
// or empty.
QList<ReceberDesfazerRules::TLinhaVista> TcadConsultaReceberF::LinhasSelecionadas()
{
    QList<ReceberDesfazerRules::TLinhaVista> out;
    if (!qryReceber->Active() || qryReceber->IsEmpty()) return out;
    std::vector<int> rows = suiDBGrid1->SelectedRows();
    if (rows.size() < 2) {
        // Grid rows start at 0 and RecNo at 1: record 5 is grid row 4. The loop below adds the 1
        // back.
        suiDBGrid1->SelectRow(qryReceber->RecNo() - 1, true);
        rows = {qryReceber->RecNo() - 1};
    }
    const int keep = qryReceber->RecNo();
    for (int r : rows) {
        qryReceber->SetRecNo(r + 1);
        const int code = qryReceber->FieldByName(QStringLiteral("REC_CODIGO"))->AsInteger();
        if (code < 1) continue; // rows from before keys existed are left to the routines that find them
        out << ReceberDesfazerRules::TLinhaVista{
            code, qryReceber->FieldByName(QStringLiteral("BO_RECEBIDA"))->AsString() == QLatin1String("S"),
            !qryReceber->FieldByName(QStringLiteral("USUARIO_EXCLUIU"))->IsNull()};
    }
    // Reading moved the query's cursor from row to row. Putting it back keeps the callers, which
    // read the current record before and after, on the row the user is on.
    qryReceber->SetRecNo(keep);
    return out;
}

// Keys alone, with the same rule for a single row and the same omissions as LinhasSelecionadas. As
// that method may select the current row, calling this can change the grid's selection.
QList<int> TcadConsultaReceberF::CodigosSelecionados()
{
    QList<int> out;
    for (const ReceberDesfazerRules::TLinhaVista& v : LinhasSelecionadas()) out << v.RecCodigo;
    return out;
}

// The two numbers differ in reach: an order number goes to the current instalment, a sale number
// to every selected one. A number the rules refuse arrives as an exception, whose text is shown,
// and the listing is left as it was.
void TcadConsultaReceberF::AlterarNumero(bool os)
{
    if (!qryReceber->Active() || qryReceber->IsEmpty()) return;
    const int current = qryReceber->FieldByName(QStringLiteral("REC_CODIGO"))->AsInteger();
    QString numero;
    if (!InputQuery(os ? QStringLiteral("Número da OS") : QStringLiteral("Número da Venda"), QStringLiteral("Nº"),
                    numero))
        return;
    try {
        if (os) ReceberAlterarRules::SetOrderNumber(*dadosF, current, numero);
        else ReceberAlterarRules::SetSaleNumber(*dadosF, CodigosSelecionados(), numero);
    } catch (const rtl::Exception& e) {
        MessageDlg(e.Message(), mtInformation, {mbOK});
        return;
    }
    VoltarPara(current);
}

void TcadConsultaReceberF::Arquivar()
{
    if (!qryReceber->Active() || qryReceber->IsEmpty()) return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja arquivar?"), mtConfirmation, {mbOK, mbCancel}) != mrOk)
        return;
    const int current = qryReceber->FieldByName(QStringLiteral("REC_CODIGO"))->AsInteger();
    // The current row decides the direction for the whole selection. If it is archived, all the
    // selected rows are taken out of the archive, including any that were not in it; otherwise all
    // are archived.
    const bool arquivada = qryReceber->FieldByName(QStringLiteral("REC_ARQUIVADA"))->AsString() == QLatin1String("S");
    ReceberAlterarRules::SetArchived(*dadosF, CodigosSelecionados(), !arquivada);
    VoltarPara(current);
}

// The customer is set on the data module and on the form before ShowModal, since the form is
// opened on it. The listing is not run again afterwards, so a changed name shows with the next
// Filtrar.
void TcadConsultaReceberF::VerCadastro()
{
    if (!qryReceber->Active() || qryReceber->IsEmpty()) return;
    const int customer = qryReceber->FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger();
    TCadClientesF form(nullptr, db_);
    if (dadosF) dadosF->CustomerToEdit = customer;
    form.CustomerToEdit = customer;
    form.ShowModal();
}

void TcadConsultaReceberF::VisualizarCheques()
{
    if (!qryReceber->Active() || qryReceber->IsEmpty()) return;
    const int receipt = qryReceber->FieldByName(QStringLiteral("RECTO_CODIGO"))->AsInteger();
    // No receipt code means the instalment has no settlement whose cheques could be shown, and the
    // action ends without a message.
    if (receipt <= 0) return;
    TcadChequesF form(nullptr, db_);
    form.ReceiptCodeFilter = receipt;
    form.ShowModal();
}

// With 0 it asks for a new sale, with a number for that document. The request is left on
// principalF and must be in place before the screen opens, because that is where it is handed
// over. The result is false when the sales screen is not available.
bool TcadConsultaReceberF::AbrirVenda(int notaFiscal)
{
    if (!principalF || !PrincipalScreens::Available(QStringLiteral("TcadVendaF"))) {
        MessageDlg(QStringLiteral("A tela \"Venda\" ainda não está disponível."), mtInformation, {mbOK});
        return false;
    }
    principalF->OpenDocumentNumber = notaFiscal;
    principalF->OpenDocumentRequest = notaFiscal > 0;
    return PrincipalScreens::Open(QStringLiteral("TcadVendaF"), *principalF);
}

// Opens whatever the instalment came from, the first match winning: the rental contract, then a
// sale marked NOTA_SONFE. After that the line of business decides: "CAÇAMBAS" goes to the sales
// browser, the others to the service order or the sale. A row that fits none of these opens
// nothing.
void TcadConsultaReceberF::AbrirOrigem()
{
    if (!qryReceber->Active() || qryReceber->IsEmpty()) return;
    auto intOf = [&](const char* n) {
        TField* x = qryReceber->FindField(QLatin1String(n));
        return x && !x->IsNull() ? x->AsInteger() : 0;
    };
    auto unavailable = [](const QString& caption) {
        MessageDlg(QStringLiteral("A tela \"%1\" ainda não está disponível.").arg(caption), mtInformation, {mbOK});
    };
    if (const int rental = intOf("LOCACAO_CODIGO"); rental > 0) {
        if (!cadConsultaReceberU::RentalScreen()) return unavailable(QStringLiteral("Contrato de Locação"));
        cadConsultaReceberU::RentalScreen()(db_, rental);
        // The rental may have changed its instalments while it was open, so the rows are read
        // again.
        Filtrar();
        return;
    }
    const int nota = intOf("NOTA_FISCAL");
    // The sale is read once and serves two tests: whether it is marked 'S' and, further down,
    // whether there was a value at all. Without a sale number no query runs and the variant stays
    // invalid, which stops the plain sale from being opened.
    const QVariant sonfe =
        nota > 0 ? db_->QueryValue(QStringLiteral("SELECT NOTA_SONFE FROM VENDA WHERE NOTA_FISCAL = ?"), {nota})
                 : QVariant();
    if (sonfe.toString() == QLatin1String("S")) {
        AbrirVenda(nota);
        return;
    }
    if (ramo_ != QStringLiteral("CAÇAMBAS")) {
        if (intOf("NR_OS") > 0) {
            FinanceScreens::OpenServiceOrderView(nota);
            return;
        }
        if (nota > 0 && intOf("VENDAMERCADO_CODIGO") <= 0 && sonfe.isValid()) AbrirVenda(nota);
        return;
    }
    // In the "CAÇAMBAS" line an instalment without a sale was entered on its own and has no
    // document to open. In the customer state the browser can still open, as it works on the
    // customer.
    if (nota <= 0 && !PorCliente) {
        MessageDlg(QStringLiteral("Conta a receber avulsa!"), mtInformation, {mbOK});
        return;
    }
    // The sales browser on the document (or, in the customer state, on the customer).
    if (!principalF || !PrincipalScreens::Available(QStringLiteral("TpesqVendaF.ContasReceber")))
        return unavailable(QStringLiteral("Vendas"));
    SalesScreens::TBrowserConsoleRequest& request = SalesScreens::BrowserConsoleRequest();
    // The request object is shared by all callers, so it is emptied before it is filled; values
    // from an earlier opening would otherwise travel along. It must be complete before Open.
    request = {};
    request.Document = nota;
    request.Customer = intOf("COD_CLIENTE");
    request.CustomerState = PorCliente;
    PrincipalScreens::Open(QStringLiteral("TpesqVendaF.ContasReceber"), *principalF);
    if (PorCliente || DaPesquisa) Close();
}

// The common end of the row actions: list again, then look for the instalment by its key. A row
// that no longer fits the filter, such as one just archived, is not found. Special one-shot
// listings were spent when they ran, so this listing uses the ordinary filter.
void TcadConsultaReceberF::VoltarPara(int recCodigo)
{
    Filtrar();
    if (recCodigo > 0) qryReceber->Locate(QStringLiteral("REC_CODIGO"), recCodigo);
}

void TcadConsultaReceberF::DesfazerRecebimentos()
{
    if (!qryReceber->Active() || qryReceber->IsEmpty()) return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja desfazer recebimentos?"), mtConfirmation, {mbOK, mbCancel}) !=
        mrOk)
        return;
    // Cleared so that an authorisation left from an earlier action is not credited to this one.
    // The keypad may leave the supervisor's code here.
    dadosF->AuthorisingUserCode = 0;
    if (!Direito(QStringLiteral("EXCLUIR_VENDA")) &&
        PrincipalHooks::Keypad()(QStringLiteral("EXCLUIR_VENDA"), QStringLiteral("DESFAZER BAIXA RECEBER")))
        return;
    // The record names who allowed the undo. If user 7 needed supervisor 2, the codes passed on
    // are 7 and 2; if user 7 holds the right, both are 7.
    const int autorizou = dadosF->AuthorisingUserCode > 0 ? dadosF->AuthorisingUserCode : dadosF->UserCode;
    const int current = qryReceber->FieldByName(QStringLiteral("REC_CODIGO"))->AsInteger();
    ReceberDesfazerRules::TDesfeitas d;
    try {
        d = ReceberDesfazerRules::UndoSettlements(*dadosF, LinhasSelecionadas(),
                                                  {dadosF->UserCode, autorizou, rtl::Now()});
    } catch (const rtl::Exception& e) {
        MessageDlg(e.Message(), mtInformation, {mbOK});
        return;
    }
    VoltarPara(current);
    if (!d.Mensagem().isEmpty()) MessageDlg(d.Mensagem(), mtInformation, {mbOK});
}

// The normal or fiscal receipt of the selection. The station's receipt printer prints the
// 40-column receipt; without one the receipt generator prints it on A4. The numbers are taken
// (under the series' lock) before the receipt prints, so the printed number is the one written.
void TcadConsultaReceberF::FazerRecibo(bool fiscal)
{
    if (!qryReceber->Active() || qryReceber->IsEmpty()) return;
    auto num = [&](const char* n) {
        TField* x = qryReceber->FindField(QLatin1String(n));
        return x && !x->IsNull() ? x->AsInteger() : 0;
    };
    auto money = [&](const char* n) {
        TField* x = qryReceber->FindField(QLatin1String(n));
        return x && !x->IsNull() ? Currency(x->AsFloat()) : Currency();
    };
    // The normal and the fiscal series are stored in separate columns, so one flag picks the
    // number and the company that belong together for the rest of the method.
    const char* const numero = fiscal ? "RECIBO_FISCAL" : "RECIBO";
    const char* const empresa = fiscal ? "EMPRESA_RECIBO_FISCAL" : "EMPRESA_RECIBO";
    const int current = num("REC_CODIGO");
    // Read now, while the cursor is on the user's row. The loop further down moves it through the
    // selection.
    const int cursorNumero = num(numero);
    const int cursorEmpresa = num(empresa);
    const bool cursorAberta = qryReceber->FieldByName(QStringLiteral("BO_RECEBIDA"))->AsString() == QLatin1String("N");
    // Settings of this station, read by column name. A missing data module, station row or column
    // gives empty text, so the callers need no tests of their own.
    auto station = [&](const char* column) {
        if (!dadosF || !dadosF->qryECF->Active() || dadosF->qryECF->IsEmpty()) return QString();
        TField* f = dadosF->qryECF->FindField(QLatin1String(column));
        return f ? f->AsString().trimmed() : QString();
    };
    const QString printer = station("ECF_IMPRESSORA_NFCE");
    // The selected rows, as listed.
    QList<ReciboRules::TVista> vistas;
    QList<int> numeros;
    QList<Recibo40Rules::TParcela> parcelas;
    std::vector<int> rows = suiDBGrid1->SelectedRows();
    // A single row means the current record. Unlike LinhasSelecionadas, this leaves the grid's
    // selection as it is.
    if (rows.size() < 2) rows = {qryReceber->RecNo() - 1};
    const int keep = qryReceber->RecNo();
    for (int r : rows) {
        qryReceber->SetRecNo(r + 1);
        vistas.append({num("REC_CODIGO"), num(numero), num(empresa)});
        numeros << num(numero);
        Recibo40Rules::TParcela p;
        p.DtVenda = qryReceber->FieldByName(QStringLiteral("DT_VENDA"))->AsDateTime();
        p.Nf = qryReceber->FieldByName(QStringLiteral("NF"))->AsString();
        p.NomeRazao = qryReceber->FieldByName(QStringLiteral("NOME_RAZAO"))->AsString();
        p.Parcela = num("PARCELA");
        p.Divida = money("VL_DIVIDA");
        p.Juros = money("VL_JUROS_CALC");
        p.Dinheiro = money("VL_REC_DINHEIRO");
        p.Banco = money("VL_REC_BANCO");
        p.CartaoCredito = money("VL_CARTAO_CREDITO");
        p.Cheque = money("VL_REC_CHEQUE");
        p.TrocoDinheiro = money("VL_TROCO_DINHEIRO");
        p.TrocoCheque = money("VL_TROCO_CHEQUE");
        p.TrocoBanco = money("VL_TROCO_BANCO");
        p.TrocoCredito = money("VL_TROCO_CREDITO");
        parcelas << p;
    }
    qryReceber->SetRecNo(keep);
    // Compares the current row's receipt number with those of all the selected rows and returns
    // the message to show, or empty text to go on. It runs before the first question, so a
    // selection that cannot share a receipt costs the user no typing.
    const QString mixed = ReciboRules::SameReceiptCheck(cursorNumero, numeros);
    if (!mixed.isEmpty()) {
        MessageDlg(mixed, mtInformation, {mbOK});
        return;
    }
    // Today is proposed and can be overtyped. Cancelling or entering something that is not a date
    // ends the action while no receipt number has been taken yet.
    QString texto = rtl::DateToStr(rtl::Date());
    if (!InputQuery(QStringLiteral("Recibo"), QStringLiteral("Data Recibo"), texto)) return;
    rtl::TDateTime dataRecibo = 0;
    if (!rtl::TryStrToDate(texto.trimmed(), dataRecibo)) {
        MessageDlg(QStringLiteral("Data inválida!"), mtInformation, {mbOK});
        return;
    }
    // The fixed description serves the A4 receipt; cancelling it means empty.
    QString fixa = rows.size() < 2 ? qryReceber->FieldByName(QStringLiteral("DESCRICAO"))->AsString() : QString();
    // Cancel does not stop the receipt here, unlike at the date question. The proposal is the
    // row's own description when one row is taken, and empty for several, as there is no single
    // one to offer.
    if (!InputQuery(QStringLiteral("Recibo"), QStringLiteral("Descrição fixa recibo"), fixa)) fixa.clear();
    const double pcMes = db_->QueryValue(QStringLiteral("SELECT FIRST 1 PC_MES FROM JUROS")).toDouble();
    // Interest is offered when a monthly rate is set and the received and net amounts of the
    // selection differ. The amounts are cut out of the captions: everything after the first blank
    // of "Recebidos: X" is "X". The captions must keep that shape, with one word before the blank,
    // for the comparison to hold.
    const bool juros = pcMes > 0 &&
                       lblSelRecebidos->Caption().section(QLatin1Char(' '), 1) !=
                           lblSelLiqui->Caption().section(QLatin1Char(' '), 1) &&
                       MessageDlg(QStringLiteral("Deseja cobrar os juros?"), mtConfirmation, {mbYes, mbNo}) == mrYes;
    int empresaRecibo = dadosF ? dadosF->CompanyCode : 0;
    // The choice starts from the user's company and can change it through the reference; a refusal
    // ends the action, still before a number is taken.
    if (!EscolheEmpresaRecibo(cursorEmpresa, empresaRecibo)) return;
    if (print::NoReceiptPrinter(printer)) {
        TReciboA4 a4;
        a4.Fiscal = fiscal;
        a4.CobrarJuros = juros;
        a4.Data = dataRecibo;
        a4.Fixa = fixa;
        a4.Empresa = empresaRecibo;
        a4.Cursor = current;
        a4.Vistas = vistas;
        for (const ReciboRules::TVista& v : vistas) a4.Codigos << v.RecCodigo;
        // The receipt generator is given everything gathered so far and does the rest. The listing
        // is run again when it reports success, so that new numbers show in the grid.
        if (ReciboA4(a4)) VoltarPara(current);
        return;
    }

    ReciboRules::TNumerar n;
    n.Serie = fiscal ? ReciboRules::TSerie::Fiscal : ReciboRules::TSerie::Normal;
    n.Empresa = empresaRecibo;
    n.Agora = rtl::Now();
    n.Linhas = vistas;
    ReciboRules::TNumerado numerado;
    try {
        // If no number can be given, the action stops here and nothing has been printed.
        numerado = ReciboRules::Number(*db_, n);
    } catch (const std::exception& e) {
        MessageDlg(QString::fromUtf8(e.what()), mtInformation, {mbOK});
        return;
    }
    Recibo40Rules::TConsole c;
    c.Fiscal = fiscal;
    c.Numero = numerado.Numero;
    c.Data = dataRecibo;
    // The moment used for numbering is used for the print as well, so the paper and the stored
    // receipt carry the same time.
    c.Agora = n.Agora;
    c.CobrarJuros = juros;
    c.CursorAberta = cursorAberta;
    c.Linhas = parcelas;
    c.Usuario = dadosF ? dadosF->UserLogin : QString();
    c.Vendedor = FuncoesU::ReceiptWebAddress();
    Recibo40Rules::TEmpresa e;
    if (dadosF && dadosF->qryEmpresa->Active() && !dadosF->qryEmpresa->IsEmpty()) {
        e.Fantasia = dadosF->qryEmpresa->FieldByName(QStringLiteral("FANTASIA"))->AsString();
        e.Telefone = dadosF->qryEmpresa->FieldByName(QStringLiteral("TELEFONE"))->AsString();
        e.Ramo = dadosF->qryEmpresa->FieldByName(QStringLiteral("EMPRESA_RAMOATIVIDADE"))->AsString().trimmed();
    }
    // The settings are text, and toInt gives 0 for an empty one: no extra margin and no skipped
    // lines.
    const Recibo40Rules::TEstacao est{station("ECF_MARGEM_ESQ").toInt(), station("ECF_LINHAS_SALTAR").toInt()};
    const QString erro =
        print::PrintReceipt(Recibo40Rules::ConsoleReceipt(e, est, c), QStringLiteral("RECIBO"), printer);
    // The number is already stored at this point. A print error is therefore shown without
    // returning, and the listing is still run again to show the number.
    if (!erro.isEmpty()) MessageDlg(erro, mtError, {mbOK});
    if (station("ECF_GAVETAFISCAL") != QLatin1String("S") && principalF && principalF->Timer1)
        principalF->Timer1->SetEnabled(true);
    VoltarPara(current);
}

// One receipt per selected row on the station's receipt printer: no number, no drawer.
void TcadConsultaReceberF::ImprimirRecibo1a1()
{
    if (!qryReceber->Active() || qryReceber->IsEmpty()) return;
    const QString printer =
        dadosF && dadosF->qryECF->Active() && !dadosF->qryECF->IsEmpty()
            ? dadosF->qryECF->FieldByName(QStringLiteral("ECF_IMPRESSORA_NFCE"))->AsString().trimmed()
            : QString();
    if (print::NoReceiptPrinter(printer)) {
        // On A4, one receipt per row through the receipt generator; interest whenever it is charged.
        const bool juros = db_->QueryValue(QStringLiteral("SELECT FIRST 1 PC_MES FROM JUROS")).toDouble() > 0;
        std::vector<int> rows = suiDBGrid1->SelectedRows();
        if (rows.size() < 2) rows = {qryReceber->RecNo() - 1};
        const int keep = qryReceber->RecNo();
        auto num = [&](const char* n) {
            TField* x = qryReceber->FindField(QLatin1String(n));
            return x && !x->IsNull() ? x->AsInteger() : 0;
        };
        QList<ReciboRules::TVista> vistas;
        for (int r : rows) {
            qryReceber->SetRecNo(r + 1);
            vistas.append({num("REC_CODIGO"), num("RECIBO"), num("EMPRESA_RECIBO")});
        }
        // All rows are read before the first receipt is made, and the cursor goes back to the
        // user's row, so printing does not depend on where the reading loop ended.
        qryReceber->SetRecNo(keep);
        const int current = num("REC_CODIGO");
        // Each row becomes a receipt of its own, with a fresh TReciboA4 that holds one code and
        // one view. Selecionadas carries the size of the whole run, for example 3 on each of three
        // receipts. A false result stops the rows that are left.
        for (const ReciboRules::TVista& v : vistas) {
            TReciboA4 a4;
            a4.UmAUm = true;
            a4.CobrarJuros = juros;
            a4.Data = Hoje != 0 ? Hoje : rtl::Date();
            a4.Empresa = dadosF ? dadosF->CompanyCode : 0;
            a4.Cursor = v.RecCodigo;
            a4.Codigos = {v.RecCodigo};
            a4.Vistas = {v};
            a4.Selecionadas = int(vistas.size());
            if (!ReciboA4(a4)) break;
        }
        // The rows numbered on the way show their numbers.
        VoltarPara(current);
        return;
    }
    auto money = [&](const char* n) {
        TField* x = qryReceber->FindField(QLatin1String(n));
        return x && !x->IsNull() ? Currency(x->AsFloat()) : Currency();
    };
    // From here on dadosF is used without a test. This rests on NoReceiptPrinter taking an empty
    // name as no printer, since the name is empty when the data module or the station row is
    // absent.
    Recibo40Rules::TEmpresa e;
    if (dadosF->qryEmpresa->Active() && !dadosF->qryEmpresa->IsEmpty()) {
        e.Fantasia = dadosF->qryEmpresa->FieldByName(QStringLiteral("FANTASIA"))->AsString();
        e.Telefone = dadosF->qryEmpresa->FieldByName(QStringLiteral("TELEFONE"))->AsString();
        e.Ramo = dadosF->qryEmpresa->FieldByName(QStringLiteral("EMPRESA_RAMOATIVIDADE"))->AsString().trimmed();
    }
    const Recibo40Rules::TEstacao est{dadosF->qryECF->FieldByName(QStringLiteral("ECF_MARGEM_ESQ"))->AsInteger(),
                                      dadosF->qryECF->FieldByName(QStringLiteral("ECF_LINHAS_SALTAR"))->AsInteger()};
    std::vector<int> rows = suiDBGrid1->SelectedRows();
    if (rows.size() < 2) rows = {qryReceber->RecNo() - 1};
    const int keep = qryReceber->RecNo();
    // A print error ends the loop, so the rest of the selection is not sent to a printer that has
    // just failed. The cursor is put back after the loop in either case.
    for (int r : rows) {
        qryReceber->SetRecNo(r + 1);
        Recibo40Rules::TUmAUm u;
        u.Agora = rtl::Now();
        TField* os = qryReceber->FindField(QStringLiteral("NR_OS"));
        u.NrOs = os && !os->IsNull() ? os->AsInteger() : 0;
        u.Nf = qryReceber->FieldByName(QStringLiteral("NF"))->AsString();
        u.NomeRazao = qryReceber->FieldByName(QStringLiteral("NOME_RAZAO"))->AsString();
        u.Aberta = qryReceber->FieldByName(QStringLiteral("BO_RECEBIDA"))->AsString() == QLatin1String("N");
        u.Divida = money("VL_DIVIDA");
        u.Dinheiro = money("VL_REC_DINHEIRO");
        u.Banco = money("VL_REC_BANCO");
        u.CartaoCredito = money("VL_CARTAO_CREDITO");
        u.Cheque = money("VL_REC_CHEQUE");
        u.Usuario = dadosF->UserLogin;
        // The vendor's name, an installation setting.
        u.Vendedor = FuncoesU::MiravSetting(QStringLiteral("NomeFornecedorRecibo"), QStringLiteral("Mirav Sistemas"));
        const QString erro =
            print::PrintReceipt(Recibo40Rules::OneByOneReceipt(e, est, u), QStringLiteral("RECIBO"), printer);
        if (!erro.isEmpty()) {
            MessageDlg(erro, mtError, {mbOK});
            break;
        }
    }
    qryReceber->SetRecNo(keep);
}

// The undo of the selection's normal or fiscal receipt: whole receipts only, one transaction.
void TcadConsultaReceberF::DesfazerRecibo(bool fiscal)
{
    if (!qryReceber->Active() || qryReceber->IsEmpty()) return;
    const int current = qryReceber->FieldByName(QStringLiteral("REC_CODIGO"))->AsInteger();
    if (MessageDlg(ReciboRules::kDesfazer, mtConfirmation, {mbOK, mbCancel}) != mrOk) return;
    dadosF->AuthorisingUserCode = 0;
    if (!Direito(QStringLiteral("EXCLUIR_RECEBER")) &&
        PrincipalHooks::Keypad()(QStringLiteral("EXCLUIR_RECEBER"), QStringLiteral("DESFAZER RECIBO")))
        return;
    // The rules get the selected keys and the series and refuse by exception. The message is shown
    // and the listing left alone, since a refused undo has nothing new to show.
    try {
        ReciboRules::Undo(*db_, fiscal ? ReciboRules::TSerie::Fiscal : ReciboRules::TSerie::Normal,
                          CodigosSelecionados());
    } catch (const std::exception& e) {
        MessageDlg(QString::fromUtf8(e.what()), mtInformation, {mbOK});
        return;
    }
    VoltarPara(current);
}

void TcadConsultaReceberF::Excluir()
{
    if (!qryReceber->Active() || qryReceber->IsEmpty()) return;
    // Cleared before the keypad can set it, so the code read below belongs to this exclusion. The
    // right is settled first and the confirmation asked after it, so a user who is refused is not
    // asked to confirm.
    dadosF->AuthorisingUserCode = 0;
    if (!Direito(QStringLiteral("EXCLUIR_RECEBER")) &&
        PrincipalHooks::Keypad()(QStringLiteral("EXCLUIR_RECEBER"), QStringLiteral("EXCLUIR CONTAS RECEBER")))
        return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja excluir?"), mtConfirmation, {mbOK, mbCancel}) != mrOk) return;
    const int autorizou = dadosF->AuthorisingUserCode > 0 ? dadosF->AuthorisingUserCode : dadosF->UserCode;
    // The excluded row will normally leave the listing, so its key could not be found again. The
    // customer's name is kept instead, and the cursor returns to the first row found for that
    // customer.
    const QString nome = qryReceber->FieldByName(QStringLiteral("NOME_RAZAO"))->AsString();
    const bool porUsuario =
        db_->QueryValue(QStringLiteral("SELECT FIRST 1 CAIXAPORUSUARIO FROM EMPRESA")).toString() == QLatin1String("S");
    ReceberDesfazerRules::TExclusao x;
    try {
        // The last argument is asked by the rules when a remittance is concerned; a "No" returns
        // false to them. The whole exclusion can still be refused with an exception, and then
        // nothing is listed again.
        x = ReceberDesfazerRules::ExcludeRows(
            *dadosF, LinhasSelecionadas(), {dadosF->UserCode, autorizou, rtl::Now()}, porUsuario, [](int remessa) {
                return MessageDlg(BoletoRules::SentToBankQuestion(remessa), mtConfirmation, mbYesNo) == mrYes;
            });
    } catch (const rtl::Exception& e) {
        MessageDlg(e.Message(), mtInformation, {mbOK});
        return;
    }
    for (const QString& a : x.Avisos) MessageDlg(a, mtInformation, {mbOK});
    // With nothing excluded the page and the listing stay as they are, and the closing message
    // alone reports the result.
    if (x.Excluidas > 0) {
        cadRemessaBoletoU::AtualizarPagina(*this);
        Filtrar();
        qryReceber->Locate(QStringLiteral("NOME_RAZAO"), nome);
    }
    MessageDlg(x.Mensagem(), mtInformation, {mbOK});
}

TcadConsultaReceberF::~TcadConsultaReceberF()
{
    // Covers a form that closes while the user list has the focus, where OnExit may not have
    // lowered the shared flag.
    if (dadosF) dadosF->KeepEnterKey = false;
    // The data source goes first because it refers to the query.
    delete dsReceber;
    delete qryReceber;
}

// Prepares the console for this opening in a fixed order: company type, lists, default ticks, then
// the opener's wishes on top, and the first listing last. A wish applied before the defaults would
// be overwritten by them.
void TcadConsultaReceberF::FormShow()
{
    ramo_ = db_->QueryValue(QStringLiteral("SELECT FIRST 1 EMPRESA_RAMOATIVIDADE FROM EMPRESA")).toString().trimmed();
    const bool cacambas = ramo_ == QStringLiteral("CAÇAMBAS");
    if (IsCacambasOuLocacoes(ramo_)) {
        // The same company type that shows these three controls renames the two number boxes,
        // which then take order numbers in place of invoice and sale numbers.
        for (QWidget* w : std::initializer_list<QWidget*>{cbApenasMensalistas, cbContasSemOS, btnListaMensalista})
            w->setVisible(true);
        lblNumero1->SetCaption(QStringLiteral("OS.Locação"));
        lblNumero2->SetCaption(QStringLiteral("Outras OS"));
    } else {
        cbNaoRetiradas->SetCaption(ramo_ == QStringLiteral("HOTEL") ? QStringLiteral("Em Check-in")
                                                                    : QStringLiteral("Em orçamento"));
    }
    CarregaListas();
    // The users, with their codes in the same order.
    cbxUsuarios->Items().Clear();
    userCodes_.clear();
    cbxUsuarios->Items().Add(QStringLiteral("TODOS"));
    userCodes_ << -1;
    TQuery q(db_);
    q.SQL.Add(QStringLiteral("SELECT CODIGO, LOGIN FROM USUARIOS ORDER BY LOGIN"));
    q.Open();
    int own = 0;
    for (; !q.Eof(); q.Next()) {
        cbxUsuarios->Items().Add(q.FieldByName(QStringLiteral("LOGIN"))->AsString());
        userCodes_ << q.FieldByName(QStringLiteral("CODIGO"))->AsInteger();
        if (dadosF && userCodes_.last() == dadosF->UserCode) own = int(userCodes_.size()) - 1;
    }
    // Ticks items 1 to 8 and leaves out "Recebidas" (0) and "Excluídos" (9). ZerarFiltro returns
    // to the same state, and the defaults of TFiltro match it.
    for (int i = 0; i < ItemCount; ++i) cbItem[i]->SetChecked(i >= AReceber && i <= ReciboFiscal);
    // An opener may have filled in the customer before ShowModal. Just an empty box is turned into
    // "all customers".
    if (edtCliente->Text().isEmpty()) {
        cbTodosClientes->SetChecked(true);
        edtCliente->SetText(QStringLiteral("TODOS"));
    }
    cbTodosUsuarios->SetChecked(true);
    cbxUsuarios->SetItemIndex(0);
    rgData->SetItemIndex(int(TTipoData::Vencimento));
    if (PorCliente) PageControl1->SetVisible(false);
    Arrange();
    // The day's movement means sales dated today by the signed-in user. If that user is not in the
    // list, own is 0 and the sales of all users are shown.
    if (MovimentoDoDia) {
        cbxUsuarios->SetItemIndex(own);
        cbTodosUsuarios->SetChecked(own == 0);
        rgData->SetItemIndex(int(TTipoData::Venda));
        edtInicio->SetText(rtl::DateToStr(Hoje != 0 ? Hoje : rtl::Date()));
        edtFim->SetText(edtInicio->Text());
    }
    // The order counts: the OnClick of cbTodosUsuarios clears "Recebidas", so these ticks come
    // after the user boxes have been set.
    if (ComRecebidas) cbItem[Recebidas]->SetChecked(true);
    if (DaPesquisa) cbItem[0]->SetChecked(true);
    if (OitoParcelas)
        for (int i = 0; i < 8; ++i) cbItem[i]->SetChecked(true);
    CampoOrdem = QStringLiteral("RECEBER.DT_VENCIMENTO");
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect area = s->availableGeometry();
        // Fills the work area of the primary screen but does not go below 1024 by 700, the size
        // the layout needs. On a smaller screen the form runs over the edge.
        SetBounds(area.left(), area.top(), std::max(area.width(), 1024), std::max(area.height(), 700));
    }
    // Without one of these wishes the console opens with an empty grid and waits for the user.
    // Openers that list at once also get the received instalments, unless SemRecebidas says
    // otherwise.
    if (PorCliente || FiltrarAoAbrir || MovimentoDoDia) {
        if (FiltrarAoAbrir && !SemRecebidas) cbItem[Recebidas]->SetChecked(true);
        Filtrar();
    }
    // Spent on this opening, so that showing the form again gives the ordinary console.
    MovimentoDoDia = false;
    if (cacambas) cbNaoRetiradas->SetChecked(true);
    // A receipt code set by the opener narrows one listing. Filtro copies it, and it is cleared
    // afterwards so that the next Filtrar looks at all receipts again.
    if (!CodigoRecto.isEmpty()) {
        cbItem[Recebidas]->SetChecked(true);
        Filtrar();
        CodigoRecto.clear();
    }
    if (!DaPesquisa) suiDBGrid1->SetFocus();
}

// The filter side keeps its width at the right; the grid takes the rest of the work area.
void TcadConsultaReceberF::Arrange()
{
    const int w = ClientWidth(), h = ClientHeight();
    // A width of 1280 gives the grid side 1280 - 416 - 4 = 860 pixels. With the filter hidden the
    // 416 drops out and it gets 1276.
    const int side = PageControl1->Visible() ? 416 : 0;
    PageControl1->SetBounds(w - 416, 0, 416, h);
    pnlParcelas->SetBounds(0, 0, w - side - 4, h);
    btnEsconde->SetBounds(pnlParcelas->Width() - 36, 0, 32, 28);
    btnTravarCtrl->SetBounds(pnlParcelas->Width() - 164, 0, 124, 28);
    suiButton16->SetBounds(pnlParcelas->Width() - 354, 0, 186, 28);
    // The 236 pixels kept free are the buttons above the grid and the totals below it. A height of
    // 760 gives 524, the size in the constructor; a very low window still keeps 200 for the grid.
    suiDBGrid1->SetBounds(4, 30, pnlParcelas->Width() - 8, std::max(200, h - 236));
    const int top = suiDBGrid1->Top() + suiDBGrid1->Height() + 6;
    // The block of totals is moved by the distance its first caption is off. At a height of 900
    // the grid is 664 high, the block belongs at 30 + 664 + 6 = 700, and from 560 everything moves
    // by 140. Working with the difference makes repeated calls harmless: once in place, dy is 0.
    const int dy = top - lblTotalContas->Top();
    if (dy == 0) return;
    // Moves every child widget of the panel except the grid and those in its top row. A widget
    // added above the grid must join this list, or it would wander with each resize.
    for (QObject* o : pnlParcelas->children())
        if (auto* c = dynamic_cast<QWidget*>(o);
            c && c != suiDBGrid1 && c != btnEsconde && c != btnTravarCtrl && c != suiButton16 && c != lblParcelas)
            c->move(c->x(), c->y() + dy);
}

void TcadConsultaReceberF::FormKeyDown(Word& key, TShiftState shift)
{
    // Ctrl+Tab goes from page to page from anywhere on the screen, the grid included, where Tab
    // goes from cell to cell.
    if (key == VK_TAB && shift.Contains(ssCtrl) && PageControl1->Visible()) {
        const int count = PageControl1->PageCount();
        // Going back is done by adding count - 1, which keeps the sum from turning negative: with
        // 3 pages, from page 0, (0 + 2) % 3 gives page 2.
        const int step = shift.Contains(ssShift) ? count - 1 : 1;
        PageControl1->SetActivePageIndex((PageControl1->ActivePageIndex() + step) % count);
        key = 0;
        return;
    }
    if (key == 'C' && shift.Contains(ssAlt)) {
        key = 0;
        AbrirBuscaCliente();
        return;
    }
    // F3 and F4 belong to the customer search while its panel is open and pass through otherwise.
    // Which of the two it was is saved before the key is zeroed.
    if (pnlBuscaCliente->isVisible() && (key == VK_F4 || key == VK_F3)) {
        const bool ok = key == VK_F4;
        key = 0;
        if (ok) ConfirmarBuscaCliente();
        else FecharBuscaCliente();
        return;
    }
    // Esc closes the console just in the two states that come from another screen. In the ordinary
    // console the key is left alone, so it cannot close the form by accident.
    if (key == VK_ESCAPE && (PorCliente || DaPesquisa)) {
        key = 0;
        Close();
    }
}

void TcadConsultaReceberF::AbrirBuscaCliente()
{
    // Both Alt+C and entering the customer box lead here. A second call while the panel is open
    // must not move it or select the text being typed.
    if (pnlBuscaCliente->isVisible()) return;
    // Centred over the grid.
    const QPoint at = suiDBGrid1->mapTo(this, QPoint((suiDBGrid1->Width() - pnlBuscaCliente->Width()) / 2,
                                                     (suiDBGrid1->Height() - pnlBuscaCliente->Height()) / 2));
    // On a grid smaller than the panel the centred position would be negative, so it is held at
    // the form's edge.
    pnlBuscaCliente->move(std::max(0, at.x()), std::max(0, at.y()));
    pnlBuscaCliente->SetVisible(true);
    pnlBuscaCliente->raise();
    edtBuscaCliente->SetFocus();
    // The last search text is still there and selected, so typing replaces it. The rows of that
    // search stay listed until then.
    edtBuscaCliente->SelectAll();
}

void TcadConsultaReceberF::BuscaCliente()
{
    const TStatement st = BuildCustomerSearch(edtBuscaCliente->Text(), rbIniciaCom->Checked());
    qryBuscaCliente->Close();
    Apply(st, *qryBuscaCliente);
    qryBuscaCliente->Open();
    if (TField* c = qryBuscaCliente->FindField(QStringLiteral("CLI_CREDITO")))
        c->DisplayFormat = QStringLiteral("###,###,##0.00");
    // Called by hand so that the line below the grid is brought up to date, or cleared, even when
    // the search finds nothing and there is no scrolling.
    if (qryBuscaCliente->AfterScroll) qryBuscaCliente->AfterScroll(qryBuscaCliente);
}

void TcadConsultaReceberF::ConfirmarBuscaCliente()
{
    // A running timer means the rows still belong to an earlier text. If the user types "MAR" and
    // presses F4 within 300 ms, the search for "MAR" is run first and its first row is taken.
    if (tmBuscaCliente->Enabled()) {
        tmBuscaCliente->SetEnabled(false);
        BuscaCliente();
    }
    if (qryBuscaCliente->Active() && !qryBuscaCliente->IsEmpty()) {
        // Written as "12 - MARIA", the form from which CustomerOfBox later takes the 12.
        // Confirming an empty result goes back to all customers.
        edtCliente->SetText(qryBuscaCliente->FieldByName(QStringLiteral("COD_CLIENTE"))->AsString() +
                            QStringLiteral(" - ") +
                            qryBuscaCliente->FieldByName(QStringLiteral("NOME_RAZAO"))->AsString());
        cbTodosClientes->SetChecked(false);
    } else {
        cbTodosClientes->SetChecked(true);
    }
    // The listing runs first, while the panel still stands over the grid. Soma then fills the
    // selection line at once, without the one-second wait.
    Filtrar();
    FecharBuscaCliente();
    Soma();
}

void TcadConsultaReceberF::FecharBuscaCliente()
{
    // Drops a search that is still pending, so it does not run for a panel no longer shown.
    tmBuscaCliente->SetEnabled(false);
    pnlBuscaCliente->SetVisible(false);
    // The focus must go to the grid and not back to the customer box, because entering that box
    // would open the panel again.
    suiDBGrid1->SetFocus();
}

// Takes a copy of the widgets and the form's fields as plain values, so statements and totals can
// be built without touching the screen. It changes nothing on the form; spending the one-shot
// settings is left to Filtrar. It can throw when a date box holds something else.
TFiltro TcadConsultaReceberF::Filtro() const
{
    TFiltro f;
    for (int i = 0; i < ItemCount; ++i) f.Itens[i] = cbItem[i]->Checked();
    // Relies on the captions in kDatas being in enum order. With no button chosen the due date is
    // used.
    f.TipoData = rgData->ItemIndex() < 0 ? TTipoData::Vencimento : TTipoData(rgData->ItemIndex());
    // A box that does not hold a date fails the listing with the conversion error.
    f.Inicio = edtInicio->Text().trimmed().isEmpty() ? 0 : rtl::StrToDate(edtInicio->Text().trimmed());
    f.Fim = edtFim->Text().trimmed().isEmpty() ? 0 : rtl::StrToDate(edtFim->Text().trimmed());
    f.Hoje = Hoje != 0 ? Hoje : rtl::Date();
    f.RamoAtividade = ramo_;
    f.Numero1 = edtNumero1->Text();
    f.Numero2 = edtNumero2->Text();
    f.Recibo = edtRecibo->Text();
    f.Boleto = edtBoleto->Text();
    f.ArquivoRetorno = edtArquivoRetorno->Text();
    f.ContaRetorno = ContaRetorno;
    f.ContaRemessa = ContaRemessa;
    f.NaoRetiradas = cbNaoRetiradas->Checked();
    f.Cartao = cbCartao->Checked();
    f.Nfse = cbNfse->Checked();
    f.Vendas = cbVendas->Checked();
    f.Permutas = cbPermutas->Checked();
    f.Depositos = cbDepositos->Checked();
    f.Arquivadas = cbArquivadas->Checked();
    if (!cbTodosClientes->Checked()) f.Cliente = CustomerOfBox(edtCliente->Text());
    f.Conveniados = cbConveniados->Checked();
    f.Descricao = edtDescricao->Text();
    if (!cbTodosUsuarios->Checked() && cbxUsuarios->ItemIndex() > 0)
        f.Usuario = userCodes_.value(cbxUsuarios->ItemIndex());
    f.TiposSelecionados = TiposSelecionados;
    f.Funcionario = lstFuncionarios.Codigo();
    f.Departamento = lstDepartamentos.Codigo();
    f.GrupoCliente = lstGrupoCliente.Codigo();
    f.TipoRetornoBoleto = lstRetornoBoleto.Texto();
    f.TipoCobrancaCliente = lstCobrancaCliente.Texto();
    f.TipoCobrancaManual = lstCobrancaManual.Texto();
    f.TipoCobrancaManualCodigo = lstCobrancaManual.Codigo().value_or(0);
    f.SomenteOS = cbSomenteOS->Checked();
    // isHidden asks whether the box itself was hidden. isVisible would also be false while another
    // page is in front, and the tick would then be lost from the filter.
    f.ApenasMensalistas = !cbApenasMensalistas->isHidden() && cbApenasMensalistas->Checked();
    f.ContasSemOS = !cbContasSemOS->isHidden() && cbContasSemOS->Checked();
    f.CodigoEmpresa = CodigoEmpresa;
    f.CodigoOrigem = CodigoOrigem;
    f.CodigoContrato = CodigoContrato;
    bool ok = false;
    const int recto = CodigoRecto.trimmed().toInt(&ok);
    // Blank or non-numeric text leaves the receipt unset, which is the normal case.
    if (ok) f.CodigoRecto = recto;
    f.AprovarAprazo =
        db_->QueryValue(QStringLiteral("SELECT FIRST 1 APROVARAPRAZO FROM EMPRESA")).toString().trimmed() ==
        QStringLiteral("S");
    f.StatusInvalido = StatusInvalido;
    f.NaoPublicados = NaoPublicados;
    f.UltimoRecibo = UltimoRecibo;
    f.RemessaPendente = RemessaPendente;
    f.DebitoPendente = DebitoPendente;
    f.UsuarioLogado = dadosF ? dadosF->UserCode : 0;
    f.CondicaoLivre = CondicaoLivre;
    f.CampoOrdem = CampoOrdem;
    return f;
}

// The one way to fill the grid. It first puts contradictory boxes right, then takes a copy of the
// filter, spends the one-shot settings, and opens the new listing. The totals follow through
// tmTotais, so they are not there yet when this returns.
void TcadConsultaReceberF::Filtrar()
{
    if (edtInicio->Text().trimmed().isEmpty() && edtFim->Text().trimmed().isEmpty())
        rgData->SetItemIndex(int(TTipoData::Vencimento));
    // Unticking both is taken as no restriction on the due date, and both boxes are ticked again
    // so that the screen shows what is listed.
    if (!cbItem[Vencidas]->Checked() && !cbItem[AVencer]->Checked()) {
        cbItem[Vencidas]->SetChecked(true);
        cbItem[AVencer]->SetChecked(true);
    }
    btnFiltrar->SetEnabled(false);
    // Enables the button again on every way out, including an exception from a wrong date or from
    // the database. Without it one failed listing would leave the button grey.
    struct TReenable {
        TButton* b;
        ~TReenable() { b->SetEnabled(true); }
    } reenable{btnFiltrar};
    // Comes before the reset and before the old listing is closed: if a date box cannot be read,
    // the exception leaves the grid as it was and the special request unspent.
    const TFiltro f = Filtro();
    // The one-shot settings are spent by this listing.
    CondicaoLivre.reset();
    StatusInvalido = NaoPublicados = UltimoRecibo = RemessaPendente = DebitoPendente = false;
    const TStatement st = BuildListing(f);
    qryReceber->Close();
    Apply(st, *qryReceber);
    WriteStatementFile(st);
    qryReceber->Open();
    // Set after Open has succeeded, so the totals and the print refer to a listing that is really
    // on show.
    lastFilter_ = f;
    // The selection of the listing before is gone, and its sums with it.
    MostraSelecionados(ConsultaReceberRules::Soma({}));
    // The grid shows its first page before the sums run.
    if (f.TipoData != TTipoData::HistCobranca) tmTotais->SetEnabled(true);
    // An opener that asked for the received instalments keeps the focus where it is; otherwise the
    // arrow keys work on the rows straight away.
    if (!ComRecebidas) suiDBGrid1->SetFocus();
}

// Uses the filter of the listing and not the present state of the boxes, which the user may have
// changed in the moment between. tmTotais calls it after a listing, and Imprimir calls it
// directly.
void TcadConsultaReceberF::qryReceberAfterOpen() { ShowTotals(RunTotals(*db_, lastFilter_)); }

void TcadConsultaReceberF::ShowTotals(const TTotais& t)
{
    // Kept because Imprimir puts the same totals on the report without running the sums again.
    totais_ = t;
    lblTotalContas->SetCaption(QStringLiteral("Total Contas ") + QString::number(t.Contas) + QStringLiteral(": ") +
                               Money(t.Total));
    lblJuros->SetCaption(QStringLiteral("Juros: ") + Money(t.Juros));
    lblRecebidos->SetCaption(QStringLiteral("Recebidos: ") + Money(t.Recebidos));
    lblDesc->SetCaption(QStringLiteral("Desc.: ") + Money(t.Desc));
    lblBruto->SetCaption(QStringLiteral("Bruto: ") + Money(t.Bruto));
    lblLiqui->SetCaption(QStringLiteral("Líqui: ") + Money(t.Liqui));
    lblQtdContas->SetCaption(QStringLiteral("Qtd.Contas: ") + TwoDigits(t.Contas));
    lblQtdClientes->SetCaption(QStringLiteral("Qtd.Clientes: ") + TwoDigits(t.Clientes));
    lblCartaoCred->SetCaption(QStringLiteral("Cartão Créd.: ") + Money(t.CartaoCred));
    lblCartaoDeb->SetCaption(QStringLiteral("Cartão Déb.: ") + Money(t.CartaoDeb));
    lblTotCartao->SetCaption(QStringLiteral("Tot.Cartão: ") + Money(t.TotCartao));
    lblCheque->SetCaption(QStringLiteral("Cheque: ") + Money(t.Cheque));
}

void TcadConsultaReceberF::Imprimir()
{
    btnImprimir->SetEnabled(false);
    struct TReenable {
        TButton* b;
        ~TReenable() { b->SetEnabled(true); }
    } reenable{btnImprimir};
    // The print is by customer: the listing runs again sorted by name, and the console keeps it.
    CampoOrdem = RelReceberRules::PrintSort(CampoOrdem);
    Filtrar();
    // The timer would fire too late: the report below needs totais_ for the listing just run, so
    // the sums are worked out here.
    qryReceberAfterOpen();
    // Built from lastFilter_ and not from a fresh Filtro, because Filtrar has already spent the
    // one-shot settings. A fresh copy could give the report other rows than the grid.
    const TStatement st = BuildListing(lastFilter_);
    TRelReceberInput in;
    in.Sql = st.Sql;
    in.Params = st.Params;
    RelReceberRules::TConsole& c = in.Console;
    c.Inicio = edtInicio->Text(), c.Fim = edtFim->Text();
    c.Cliente = cbTodosClientes->Checked() || edtCliente->Text().trimmed().isEmpty() ? QStringLiteral("TODOS")
                                                                                     : edtCliente->Text();
    c.Recebidas = cbItem[Recebidas]->Checked();
    c.Juros = cbImprimirJuros->Checked();
    c.Identificacao = cbIdentificacao->Checked();
    c.Totalizar = cbTotalizar->Checked();
    c.SomenteTotais = cbSomenteTotais->Checked();
    c.MostrarDescricao = cbMostrarDescricao->Checked();
    c.TipoCobranca = cbTipoCobr->Checked();
    c.Cacambas = ramo_ == QStringLiteral("CAÇAMBAS");
    // The totals go to the report as finished text, the same as under the grid.
    c.TotalContas = Money(totais_.Total), c.JurosTotal = Money(totais_.Juros), c.Desc = Money(totais_.Desc);
    c.Recebidos = Money(totais_.Recebidos), c.Liqui = Money(totais_.Liqui);
    in.Fantasia =
        db_->QueryValue(QStringLiteral("SELECT FIRST 1 EMPRESA_FANTASIA FROM EMPRESA")).toString().trimmed() ==
        QLatin1String("S");
    in.Logo = db_->QueryValue(QStringLiteral("SELECT FIRST 1 IMAGEM FROM EMPRESA")).toString().trimmed();
    if (dadosF) {
        in.Usuario = dadosF->UserLogin;
        in.Telefones = Direito(QStringLiteral("USUARIOS_TELEFONE_VER"));
    }
    TrelReceberF report(*db_, in);
    // ShowReport, when set, receives the report in place of the preview window. Without it a
    // failed preview shows the report's own error text.
    if (ShowReport) ShowReport(report);
    else if (!report.ShowPreview()) MessageDlg(report.QuickRep1->ErrorText(), mtError, {mbOK});
}

std::optional<int> TcadConsultaReceberF::TListaFiltro::Codigo() const
{
    const int i = Lista->ItemIndex();
    if (Todos->Checked() || i <= 0 || i >= Codigos.size()) return std::nullopt;
    return Codigos.at(i);
}

// For the lists whose entries are words and not keys. Empty text stands for no filter, which
// matches the meaning of these fields in TFiltro.
QString TcadConsultaReceberF::TListaFiltro::Texto() const
{
    const int i = Lista->ItemIndex();
    return Todos->Checked() || i <= 0 ? QString() : Lista->Text();
}

void TcadConsultaReceberF::CarregaListas()
{
    auto fill = [this](TListaFiltro& l, const QString& sql, const QStringList& fixed = {}) {
        l.Lista->Items().Clear();
        l.Codigos.clear();
        l.Lista->Items().Add(QStringLiteral("TODOS"));
        l.Codigos << -1;
        for (const QString& t : fixed) {
            l.Lista->Items().Add(t);
            l.Codigos << -1;
        }
        if (!sql.isEmpty()) {
            TQuery q(db_);
            q.SQL.SetText(sql);
            q.Open();
            for (; !q.Eof(); q.Next()) {
                // Columns are read by position, code first and text second, so each statement must
                // select them in that order. The return states have no code and select a constant
                // 0, as that list is read through Texto.
                l.Codigos << q.Fields(0)->AsInteger();
                l.Lista->Items().Add(q.Fields(1)->AsString());
            }
        }
        l.Lista->SetItemIndex(0);
        l.Todos->SetChecked(true);
    };
    fill(lstFuncionarios,
         QStringLiteral("SELECT COD_FUNCIONARIO, NM_FUNCIONARIO FROM FUNCIONARIO ORDER BY NM_FUNCIONARIO"));
    fill(lstDepartamentos,
         QStringLiteral("SELECT COD_DEPARTAMENTO, DEPARTAMENTO FROM DEPARTAMENTOS ORDER BY DEPARTAMENTO"));
    fill(lstGrupoCliente,
         QStringLiteral("SELECT GRUPOCLI_CODIGO, GRUPOCLI_DESCRICAO FROM CAD_GRUPOCLI ORDER BY GRUPOCLI_DESCRICAO"));
    // The boletos' return states: the one before any answer, then those the bank gave.
    fill(lstRetornoBoleto,
         QStringLiteral("SELECT DISTINCT 0, BOLETO_STATUS FROM CAD_BOLETO WHERE TRIM(COALESCE(BOLETO_STATUS, '')) <> "
                        "'' ORDER BY 2"),
         {QStringLiteral("01-AGUARDANDO RESPOSTA DO BANCO")});
    // An empty statement skips the query, and the list consists of the fixed words alone.
    fill(lstCobrancaCliente, QString(),
         {QStringLiteral("BOLETO"), QStringLiteral("CARTÃO"), QStringLiteral("CHEQUE"),
          QStringLiteral("DÉB.AUTOMÁTICO"), QStringLiteral("DEPÓSITO"), QStringLiteral("GRÁTIS"),
          QStringLiteral("PERMUTA"), QStringLiteral("TRANSFERÊNCIA")});
    fill(lstCobrancaManual,
         QStringLiteral(
             "SELECT TPCOBRANCA_CODIGO, TPCOBRANCA_DESCRICAO FROM CAD_TPCOBRANCA ORDER BY TPCOBRANCA_DESCRICAO"),
         {QStringLiteral("EM BRANCO")});
}

// Puts the boxes back to the state of a fresh console. It runs no listing, so the grid keeps its
// rows until the next Filtrar.
void TcadConsultaReceberF::ZerarFiltro()
{
    for (TListaFiltro* l : {&lstFuncionarios, &lstDepartamentos, &lstGrupoCliente, &lstRetornoBoleto,
                            &lstCobrancaCliente, &lstCobrancaManual}) {
        l->Todos->SetChecked(true);
        l->Lista->SetItemIndex(0);
    }
    CodigoEmpresa = -1;
    CodigoOrigem = -1;
    edtEmpresa->SetText(QStringLiteral("TODAS"));
    edtOrigem->SetText(QStringLiteral("Todos"));
    for (int i = 0; i < ItemCount; ++i) cbItem[i]->SetChecked(i >= AReceber && i <= ReciboFiscal);
    for (TEdit* e : {edtInicio, edtFim, edtDescricao, edtNumero1, edtRecibo, edtBoleto, edtArquivoRetorno})
        e->SetText(QString());
    if (edtCliente->Text().isEmpty() || cbTodosClientes->Checked()) {
        cbTodosClientes->SetChecked(true);
        edtCliente->SetText(QStringLiteral("TODOS"));
    }
    cbTodosUsuarios->SetChecked(true);
    cbxUsuarios->SetItemIndex(0);
    cbSomenteOS->SetChecked(false);
    // The picker's list and its counter are cleared together, or the label would announce types
    // that no longer filter.
    TiposSelecionados.clear();
    lblTiposSelecionados->SetCaption(QString());
    rgData->SetItemIndex(int(TTipoData::Vencimento));
}

// Adds up the selected rows, or the current one when fewer than two are selected, and shows the
// result. It reads the rows itself and does not use LinhasSelecionadas, which leaves out rows
// without a key that belong in the sums too.
void TcadConsultaReceberF::Soma()
{
    if (!qryReceber->Active() || qryReceber->IsEmpty()) return;
    std::vector<int> rows = suiDBGrid1->SelectedRows();
    if (rows.size() < 2) {
        suiDBGrid1->SelectRow(qryReceber->RecNo() - 1, true);
        rows = {qryReceber->RecNo() - 1};
    }
    const int keep = qryReceber->RecNo();
    QList<TLinhaSelecionada> lines;
    for (int r : rows) {
        qryReceber->SetRecNo(r + 1);
        lines << TLinhaSelecionada{qryReceber->FieldByName(QStringLiteral("VL_JUROS_CALC"))->AsFloat(),
                                   qryReceber->FieldByName(QStringLiteral("VL_DIVIDA"))->AsFloat(),
                                   qryReceber->FieldByName(QStringLiteral("VL_RECEBIDO"))->AsFloat(),
                                   qryReceber->FieldByName(QStringLiteral("VL_DESCONTO"))->AsFloat()};
    }
    // Back to the user's record, as the loop left the cursor on the last selected row.
    qryReceber->SetRecNo(keep);
    MostraSelecionados(ConsultaReceberRules::Soma(lines));
}

// FazerRecibo cuts the received and net amounts out of these captions after the first blank, so
// their form, one word with a colon, a blank and the amount, must stay.
void TcadConsultaReceberF::MostraSelecionados(const TSelecionados& s)
{
    lblSelLiqui->SetCaption(QStringLiteral("Líqui: ") + Money(s.Liqui));
    lblSelBruto->SetCaption(QStringLiteral("Bruto: ") + Money(s.Bruto));
    lblSelJuros->SetCaption(QStringLiteral("Juros: ") + Money(s.Juros));
    lblSelDesc->SetCaption(QStringLiteral("Desc.: ") + Money(s.Desc));
    lblSelRecebidos->SetCaption(QStringLiteral("Recebidos: ") + Money(s.Recebidos));
}

void TcadConsultaReceberF::edtInicioExit()
{
    rtl::TDateTime d = 0;
    // Proposes the end of the period each time the start box is left with a valid date, replacing
    // what "Fim" held: 10 March gives 9 April. Text that is not a date leaves "Fim" alone.
    if (rtl::TryStrToDate(edtInicio->Text().trimmed(), d)) edtFim->SetText(rtl::DateToStr(EndOfPeriod(d)));
}

// The box is left tidy, with a blank at the end, so that the next number can be typed straight
// after the last: "12 15" becomes "12 15 ".
void TcadConsultaReceberF::NumberListExit(TEdit* edit) { edit->SetText(NormalizeNumberList(edit->Text())); }

// The field name of the column becomes the sort order and stays so for later listings. SortColumn
// decides whether the name is accepted, so a column that cannot be sorted by still gets the yellow
// title while the rows go by due date.
void TcadConsultaReceberF::suiDBGrid1TitleClick(const QString& field)
{
    CampoOrdem = field;
    for (int i = 0; i < suiDBGrid1->ColumnCount(); ++i)
        suiDBGrid1->Columns(i)->SetTitleColor(suiDBGrid1->Columns(i)->FieldName() == field ? clYellow : clBtnFace);
    Filtrar();
}

// Ctrl held for the grid: a click adds to the selection while it is on.
void TcadConsultaReceberF::btnTravarCtrlClick()
{
    ctrlLocked_ = !ctrlLocked_;
    btnTravarCtrl->SetCaption(ctrlLocked_ ? QStringLiteral("Destravar CTRL") : QStringLiteral("Travar CTRL"));
    // In MultiSelection a plain click adds or removes its row, which is what a held Ctrl does.
    // ExtendedSelection brings back the usual clicks.
    suiDBGrid1->setSelectionMode(ctrlLocked_ ? QAbstractItemView::MultiSelection
                                             : QAbstractItemView::ExtendedSelection);
}

void TcadConsultaReceberF::btnEscondeClick()
{
    // The page control's own visibility is the state, so no flag has to be kept in step. The arrow
    // shows which way the next click moves the filter side, and Arrange gives the grid the freed
    // width or takes it back.
    const bool hide = PageControl1->Visible();
    PageControl1->SetVisible(!hide);
    btnEsconde->SetCaption(hide ? QStringLiteral("<") : QStringLiteral(">"));
    Arrange();
}

namespace cadConsultaReceberU {

// Hands out a reference, so another unit installs its lookup by assigning to it. It starts empty,
// which the origin box checks before use. Being a local static, it is created on first use and
// does not depend on the order in which units start up.
TOriginLookup& OriginLookup()
{
    static TOriginLookup lookup;
    return lookup;
}

// Same arrangement for the rental contract: while nothing is assigned, AbrirOrigem reports the
// screen as unavailable.
TRentalScreen& RentalScreen()
{
    static TRentalScreen screen;
    return screen;
}

// Installs the two ways into the console, one for the customer screens and one for the main form's
// list of screens. Both create the form on the stack with no database of their own, so it uses
// that of dadosF, which must exist by the time a console is opened.
void RegisterScreen()
{
    PeopleScreens::ReceivablesConsole() = [](const QString& customerBox) {
        TcadConsultaReceberF form(nullptr);
        form.edtCliente->SetText(customerBox);
        form.cbTodosClientes->SetChecked(false);
        // Together with the customer text this makes FormShow list at once, with the received
        // instalments included.
        form.FiltrarAoAbrir = true;
        cadConsultaReceberF = &form;
        form.ShowModal();
        cadConsultaReceberF = nullptr;
    };
    PrincipalScreens::Register(QStringLiteral("TcadConsultaReceberF"), [](TprincipalF&) {
        TcadConsultaReceberF form(nullptr);
        // A reference to the shared request, not a copy: it is read into the form's fields and
        // then emptied below.
        SalesScreens::TConsoleRequest& request = SalesScreens::ConsoleRequest();
        if (request.DocumentMode || request.PorCliente) {
            if (!request.NumberFilter.isEmpty()) form.edtNumero1->SetText(request.NumberFilter);
            if (!request.CustomerText.isEmpty()) {
                form.edtCliente->SetText(request.CustomerText);
                form.cbTodosClientes->SetChecked(false);
            }
            form.PorCliente = request.PorCliente;
            // The customer state lists on opening by itself, so the flag is raised for the
            // document case alone. The difference shows in FormShow, where this flag also ticks
            // "Recebidas".
            form.FiltrarAoAbrir = !request.PorCliente;
        }
        if (request.FromBrowser) {
            if (!request.NumberFilter.isEmpty()) form.edtNumero1->SetText(request.NumberFilter);
            form.edtCliente->SetText(request.CustomerText);
            form.cbTodosClientes->SetChecked(false);
            // Marks a console that came from the sales browser: Esc closes it, "Recebidas" is
            // ticked, and the focus is not forced to the grid when it opens.
            form.DaPesquisa = true;
            form.OitoParcelas = request.AllKinds;
            form.FiltrarAoAbrir = true;
        }
        if (request.Amount) {
            form.edtCliente->SetText(request.CustomerText);
            form.cbTodosClientes->SetChecked(false);
            form.FiltrarAoAbrir = true;
            form.Valor = *request.Amount;
        }
        // Emptied before ShowModal and not after it, so a console opened later, or from within
        // this one, does not inherit the request.
        request = {};
        cadConsultaReceberF = &form;
        form.ShowModal();
        cadConsultaReceberF = nullptr;
    });
}

} // namespace cadConsultaReceberU
