// The payables console's company cheque panel: the list with its count and total, its place
// under the instalment grid, the colours and the sorting, the menu and its actions, and the filter
// controls that belong to it. The statement and the writes are ChequesPagarRules'; the status
// dialogs and the cheque entry form are the cheque console's, opened on the same hand-over.

#include "core/DadosU.h"
#include "core/principalU.h"
#include "finance/cash/ChequeAcoesRules.h"
#include "finance/cash/cadChequesAcoesU.h"
#include "finance/payables/ChequesPagarRules.h"
#include "finance/payables/SelecionaGrupoU.h"
#include "finance/payables/cadConsultaPagarU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <QHeaderView>

namespace C = ChequesPagarRules;

namespace {

// The authorising user lasts one action.
struct TFimDaAutorizacao {
    ~TFimDaAutorizacao()
    {
        if (dadosF) dadosF->AuthorisingUserCode = -1;
    }
};

bool Confirma(const QString& text) { return MessageDlg(text, mtConfirmation, mbYesNo) == mrYes; }
void Informa(const QString& text) { MessageDlg(text, mtInformation, {mbOK}); }

int Consumidor()
{
    // Returns 0 when there is no open company row, no such column or no value in it, so callers
    // need no check of their own.
    if (!dadosF || !dadosF->qryEmpresa->Active() || dadosF->qryEmpresa->IsEmpty()) return 0;
    TField* f = dadosF->qryEmpresa->FindField(QStringLiteral("EMPRESA_COD_CONSUMIDOR"));
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

// The status entries open the cheque console's dialogs.
std::optional<cadChequesRules::TEntry> StatusEntry(C::TEntry e)
{
    // Serves as a test as well as a translation: an empty result tells the callers that the entry
    // has no status dialog.
    switch (e) {
    case C::eSacado: return cadChequesRules::eSacar;
    case C::eVoltou1: return cadChequesRules::eVoltou1;
    case C::eVoltou2: return cadChequesRules::eVoltou2;
    case C::eDinheiro: return cadChequesRules::eEmDinheiro;
    case C::eRepassado: return cadChequesRules::eRepassado;
    default: break;
    }
    return std::nullopt;
}

// Whether the screen an entry opens is there.
bool Disponivel(C::TEntry e)
{
    // Status entries depend on their own dialog, and entering or altering depends on the entry
    // form. The others are carried out in this class and count as available, except eDepositado,
    // which stays disabled whatever the menu rules say.
    if (const auto s = StatusEntry(e)) return PrincipalScreens::Available(ChequeAcoesRules::StatusDialog(*s));
    if (e == C::eLancar || e == C::eAlterar) return PrincipalScreens::Available(ChequeAcoesRules::kEntryForm);
    return e != C::eDepositado;
}

} // namespace

// A Clock that has been set replaces the system time, which lets a caller run the cheque actions
// at a fixed moment.
rtl::TDateTime TcadConsultaPagarF::Agora() const { return Clock ? Clock() : rtl::Now(); }

// Builds the panel once and wires its events. The filter controls it configures, such as cbxBanco,
// pnlFiltro and suiCheckBox6, must exist already, as must Panel4 and the instalment query. The
// query is only created here; FiltrarCheques opens it.
void TcadConsultaPagarF::MontaPainelCheques()
{
    qryCheques = new TQuery(db_);
    dsCheque = new TDataSource(qryCheques);
    suiDBGrid2 = new TDBGrid(Panel4);
    suiDBGrid2->SetName(QStringLiteral("suiDBGrid2"));
    suiDBGrid2->SetDataSource(dsCheque);
    suiDBGrid2->SetReadOnly(true);
    suiDBGrid2->SetOptions((suiDBGrid2->Options() | dgRowSelect | dgMultiSelect) & ~dgEditing);
    suiDBGrid2->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // With default drawing off, OnDrawColumnCell below can set the row's colours first and then
    // have the cell drawn with them.
    suiDBGrid2->SetDefaultDrawing(false);
    for (const C::TColuna& c : C::Columns()) suiDBGrid2->AddColumn(c.Campo, c.Titulo, c.Largura);
    auto* quantidade = new TLabel(Panel4);
    quantidade->setObjectName(QStringLiteral("lblQuantidade"));
    quantidade->SetCaption(QStringLiteral("Quantidade:"));
    FlatEdit23 = new TEdit(Panel4);
    FlatEdit23->SetName(QStringLiteral("FlatEdit23"));
    FlatEdit23->SetReadOnly(true);
    FlatEdit23->SetAlignment(taRightJustify);
    auto* total = new TLabel(Panel4);
    total->setObjectName(QStringLiteral("lblTotalCheques"));
    total->SetCaption(QStringLiteral("Total:"));
    FlatEdit2 = new TEdit(Panel4);
    FlatEdit2->SetName(QStringLiteral("FlatEdit2"));
    FlatEdit2->SetReadOnly(true);
    FlatEdit2->SetAlignment(taRightJustify);
    quantidade->SetBounds(8, 0, 80, 18);
    total->SetBounds(200, 0, 50, 18);

    // Runs after every open: puts titles and formats on the fields, then updates count, total and
    // layout. A column missing from the result is skipped.
    qryCheques->AfterOpen = [this](TDataSet* ds) {
        for (const C::TColuna& c : C::Columns())
            if (TField* f = ds->FindField(c.Campo)) {
                f->DisplayLabel = c.Titulo;
                f->DisplayFormat = C::DisplayFormat(c.Campo);
            }
        // Changes only the text shown. Code that reads STATUS through AsString or RecordValue
        // still gets the stored code, which the menu and the actions rely on.
        if (TField* status = ds->FindField(QStringLiteral("STATUS")))
            status->OnGetText = [ds](TField* f, QString& text, bool) {
                // Without a row there is no client to read, so the text is left as it came.
                if (ds->IsEmpty()) return;
                TField* cliente = ds->FieldByName(QStringLiteral("COD_CLIENTE"));
                text = C::StatusText(f->AsString().trimmed(),
                                     cliente->IsNull() ? std::nullopt : std::optional<int>(cliente->AsInteger()),
                                     Consumidor());
            };
        ChequesAfterOpen();
    };
    // A cancelled edit of the instalments counts the cheques again (a closed list hides them).
    qryReceber->AfterCancel = [this](TDataSet*) { ChequesAfterOpen(); };

    suiDBGrid2->OnDrawColumnCell = [this](TObject*, const TRect& rect, int dataCol, TColumn* column,
                                          TGridDrawState state) {
        // RecNo counts from 1 and CorDoCheque from 0, hence the subtraction.
        const C::TCor cor = CorDoCheque(qryCheques->RecNo() - 1, (state & gdSelected) != 0);
        if (TCanvas* cv = suiDBGrid2->Canvas()) {
            // A colour without a valid background leaves the brush as the grid set it; the text
            // colour is set in either case.
            if (cor.Fundo.isValid()) cv->Brush().SetColor(QColorToColor(cor.Fundo));
            cv->Font().SetColor(QColorToColor(cor.Texto));
        }
        suiDBGrid2->DefaultDrawColumnCell(rect, dataCol, column, state);
    };
    suiDBGrid2->OnTitleClick = [this](TColumn* c) {
        if (c) ChequeTitleClick(c->FieldName());
    };
    suiDBGrid2->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        if (key != VK_RETURN) return;
        // Zeroing the key consumes Enter, so the grid does not handle it as well.
        key = 0;
        // The popup may not have been opened for this row yet, so the state of its entries is
        // worked out before it is tested.
        PrepararMenuCheques();
        if (ItensCheque[C::eAlterar]->Enabled()) ItensCheque[C::eAlterar]->Click();
    };

    // The menu, in its designed order.
    suiPopupMenu2 = new TPopupMenu(this);
    for (int e = 0; e < C::eEntryCount; ++e) {
        // The loop index is both the position in ItensCheque and the TEntry value, so the array
        // and the enum must keep the same order.
        ItensCheque[e] = suiPopupMenu2->Items()->Add(C::DesignedCaption(C::TEntry(e)));
        // "e" is captured by value, so each entry keeps its own number after the loop has moved
        // on.
        ItensCheque[e]->OnClick = [this, e](TObject*) { AcaoCheque(C::TEntry(e)); };
    }
    suiPopupMenu2->OnPopup = [this](TObject*) { PrepararMenuCheques(); };
    suiDBGrid2->SetPopupMenu(suiPopupMenu2);
    PrepararMenuCheques();
    // The report menu of "&Visualizar"; opening it sets the cheque menu's state as well.
    suiPopupMenu3 = new TPopupMenu(this);
    suiPopupMenu3->Items()->Add(QStringLiteral("Relatório de Contas"))->OnClick = [this](TObject*) {
        RelatorioContas();
    };
    suiPopupMenu3->Items()->Add(QStringLiteral("Relatório de Cheques"))->OnClick = [this](TObject*) {
        RelatorioCheques();
    };
    suiPopupMenu3->OnPopup = [this](TObject*) { PrepararMenuCheques(); };

    // The print options start as the reports are designed: party, description and groups printed,
    // the cheque report in full.
    for (TCheckBox* c : {cbImprimirFornec, cbImprimirDescricao, cbImprimirGrupo, suiCheckBox17}) c->SetChecked(true);

    // The filter controls of the cheques.
    cbxMovCheque->Items().Clear();
    for (const QString& t : C::MovementTypes()) cbxMovCheque->Items().Add(t);
    cbxMovCheque->SetItemIndex(0);
    cbxBanco->SetBounds(8, 628, 130, 24);
    cbxMovCheque->SetBounds(208, 628, 140, 24);
    auto todos = [this](const char* name, int left) {
        auto* c = new TCheckBox(pnlFiltro);
        c->SetName(QLatin1String(name));
        c->SetCaption(QStringLiteral("Todos"));
        c->SetBounds(left, 628, 58, 22);
        c->SetChecked(true);
        return c;
    };
    suiCheckBox15 = todos("suiCheckBox15", 142);
    suiCheckBox19 = todos("suiCheckBox19", 352);
    for (auto [lista, caixa] : {std::pair{cbxBanco, suiCheckBox15}, std::pair{cbxMovCheque, suiCheckBox19}}) {
        // Plain copies, because a lambda cannot capture structured bindings before C++20.
        TComboBox* l = lista;
        TCheckBox* t = caixa;
        t->OnClick = [l, t](TObject*) {
            if (t->Checked()) l->SetItemIndex(0);
        };
        l->OnChange = [l, t](TObject*) {
            t->SetChecked(l->ItemIndex() <= 0);
            l->SetHint(l->Text());
        };
    }
    // Leaving the first amount overwrites the second, so typing 100 searches from 100 to 100. For
    // a range, the second amount has to be entered afterwards.
    edtValor1->OnExit = [this](TObject*) { edtValor2->SetText(edtValor1->Text()); };
    auto mostra = [this](TObject*) {
        // Visibility is set before the layout, because ColocaPainelCheques divides the space by
        // what is visible.
        Panel4->SetVisible(suiCheckBox6->Checked() && qryCheques->Active() && !qryCheques->IsEmpty());
        ColocaPainelCheques();
    };
    suiCheckBox6->OnClick = mostra;
    suiCheckBox17->OnClick = mostra;
    for (TRadioButton* r : {rbPagamento, rbExclusao})
        r->OnClick = [this](TObject*) {
            // Both radio buttons share this handler, but only choosing the payment one ticks the
            // paid instalments; choosing exclusion leaves that box as it is.
            if (rbPagamento->Checked()) cbPagas->SetChecked(true);
        };
    suiButton9 = new TButton(this);
    suiButton9->SetName(QStringLiteral("suiButton9"));
    suiButton9->SetCaption(QStringLiteral("Ocultar Filtro >"));
    suiButton9->SetBounds(656, 2, 120, 28);
    suiButton9->OnClick = [this](TObject*) {
        // The panel's own visibility is the state, so the caption is set from the value read
        // before the switch.
        const bool ocultar = pnlFiltro->Visible();
        pnlFiltro->SetVisible(!ocultar);
        suiButton9->SetCaption(ocultar ? QStringLiteral("< Exibir Filtro") : QStringLiteral("Ocultar Filtro >"));
    };

    // The group chooser, offered: its button, its "Todos" box and the count of chosen groups.
    const int y = 560 + 148;
    btnSelecionarGrupos = new TButton(this);
    btnSelecionarGrupos->SetName(QStringLiteral("btnSelecionarGrupos"));
    btnSelecionarGrupos->SetCaption(QStringLiteral("Selecionar Grupos"));
    btnSelecionarGrupos->SetBounds(8, y, 140, 26);
    cbTodosGrupos = new TCheckBox(this);
    cbTodosGrupos->SetName(QStringLiteral("cbTodosGrupos"));
    cbTodosGrupos->SetCaption(QStringLiteral("Todos"));
    cbTodosGrupos->SetBounds(152, y + 2, 60, 22);
    cbTodosGrupos->SetChecked(true);
    lblGrupos = new TLabel(this);
    lblGrupos->setObjectName(QStringLiteral("lblGrupos"));
    lblGrupos->SetBounds(216, y + 4, 200, 18);
    btnSelecionarGrupos->OnClick = [this](TObject*) { SelecionarGrupos(); };
    cbTodosGrupos->OnClick = [this](TObject*) {
        // Unticking must not clear anything: SelecionarGrupos unticks this box itself just after
        // storing a choice.
        if (!cbTodosGrupos->Checked()) return;
        GruposEscolhidos.clear();
        lblGrupos->SetCaption(QString());
    };
    ColocaPainelCheques();
}

void TcadConsultaPagarF::SelecionarGrupos()
{
    TSelecionaGrupoF chooser(this, db_);
    chooser.ShowModal();
    // A chooser left without confirming keeps the previous groups and their caption.
    if (!chooser.Confirmado) return;
    GruposEscolhidos = chooser.Escolhidos;
    lblGrupos->SetCaption(chooser.Legenda);
    if (!GruposEscolhidos.isEmpty()) cbTodosGrupos->SetChecked(false);
}

// Divides one fixed area between the two grids: the panel takes all of it when the instalment grid
// is hidden, both share it when both are visible, and otherwise the instalment grid has it alone.
// Call it after every change of visibility.
void TcadConsultaPagarF::ColocaPainelCheques()
{
    const QRect area(4, 34, 852, 520);
    constexpr int altura = 225;
    if (!suiDBGrid1->Visible()) {
        Panel4->SetBounds(area.x(), area.y(), area.width(), area.height());
    } else if (Panel4->Visible()) {
        // The grid gets 520 - 225 - 4 = 291 pixels and ends at 34 + 291 = 325.
        suiDBGrid1->SetBounds(area.x(), area.y(), area.width(), area.height() - altura - 4);
        // QRect::bottom() is top + height - 1, here 553, hence the + 1. The panel starts at 554 -
        // 225 = 329, which leaves the gap of 4 below the grid.
        Panel4->SetBounds(area.x(), area.bottom() + 1 - altura, area.width(), altura);
    } else {
        suiDBGrid1->SetBounds(area.x(), area.y(), area.width(), area.height());
    }
    const int h = Panel4->Height(), w = Panel4->Width();
    // Keeps 30 pixels at the foot for count and total: a panel of 225 gives a grid of 195. The
    // minimum of 40 guards against a very low panel.
    suiDBGrid2->SetBounds(0, 0, w, std::max(h - 30, 40));
    FlatEdit23->SetBounds(90, h - 28, 90, 24);
    FlatEdit2->SetBounds(254, h - 28, 130, 24);
    // The two labels were locals of MontaPainelCheques and have no member, so they are found by
    // the object names given there. Renaming one there would leave it at the top of the panel.
    for (QObject* o : Panel4->children())
        if (auto* l = qobject_cast<QWidget*>(o); l && (l->objectName() == QLatin1String("lblQuantidade") ||
                                                       l->objectName() == QLatin1String("lblTotalCheques")))
            l->move(l->x(), h - 24);
}

// Derives the cheque filter from the instalment filter, so both lists follow the same criteria,
// and adds what belongs to cheques alone: bank, movement, sort column and the opener's payment
// code.
C::TFiltro TcadConsultaPagarF::FiltroCheques() const
{
    const ConsultaPagarRules::TFiltro p = Filtro();
    C::TFiltro f;
    f.DataInicial = p.DataInicial;
    f.DataFinal = p.DataFinal;
    // Converted by number, so the two enums must list their values in the same order.
    f.TipoData = C::TTipoData(int(p.TipoData));
    f.Pagas = p.Pagas;
    f.APagar = p.APagar;
    f.Vencidas = p.Vencidas;
    f.AVencer = p.AVencer;
    // The document number typed for the instalments is searched as the cheque number in this list.
    f.NrCheque = p.Nf;
    if (!suiCheckBox15->Checked() && cbxBanco->ItemIndex() > 0) f.Banco = cbxBanco->Text();
    f.Funcionario = p.Funcionario;
    f.Credor = p.Credor;
    f.Grupo = p.Grupo;
    f.CodigoPagamento = PaymentCodeFilter;
    f.Movimento = cbxMovCheque->Text();
    f.Valor1 = p.Valor1;
    f.Valor2 = p.Valor2;
    f.SortColumn = ChequeSortColumn;
    f.Consumidor = Consumidor();
    f.Hoje = Today();
    return f;
}

void TcadConsultaPagarF::FiltrarCheques()
{
    qryCheques->Close();
    // Must come before Open, because the AfterOpen handler computes the totals from BuscaCheques,
    // and before the payment code is cleared, because FiltroCheques reads it.
    BuscaCheques = C::Build(FiltroCheques());
    // The payment code of the opener filters this one list.
    PaymentCodeFilter.clear();
    // The box may be ticked before or after the list is opened, depending on what Build decided.
    // Neither flag ever unticks it.
    if (BuscaCheques.PagasAntes) cbPagas->SetChecked(true);
    C::Prepare(*qryCheques, C::ListSql(BuscaCheques.St), BuscaCheques.St);
    qryCheques->Open();
    if (BuscaCheques.PagasDepois) cbPagas->SetChecked(true);
}

void TcadConsultaPagarF::ChequesAfterOpen()
{
    // An empty or closed list hides the panel and clears both figures; the layout then gives the
    // space back to the instalment grid.
    if (!qryCheques->Active() || qryCheques->IsEmpty()) {
        Panel4->SetVisible(false);
        FlatEdit23->SetText(QString());
        FlatEdit2->SetText(QString());
        ColocaPainelCheques();
        return;
    }
    // Count and total come from the database under the same statement as the list, not from
    // walking the rows in the grid.
    const C::TTotais t = C::Totals(*db_, BuscaCheques.St);
    FlatEdit23->SetText(QString::number(t.Quantidade));
    FlatEdit2->SetText(C::Money(t.Total));
    Panel4->SetVisible(true);
    ColocaPainelCheques();
}

C::TCor TcadConsultaPagarF::CorDoCheque(int recIndex, bool selecionada) const
{
    // An index outside the list gets the colour of a cheque without date and not cleared, so
    // drawing an empty grid reads no record.
    if (!qryCheques->Active() || recIndex < 0 || recIndex >= qryCheques->RecordCount())
        return C::RowColour(0, false, selecionada, Today());
    const QVariant pre = qryCheques->RecordValue(recIndex, qryCheques->FieldByName(QStringLiteral("DT_PREDATADO")));
    rtl::TDateTime predatado = 0;
    // The column may arrive as a date with time, a plain date or a number of days, and each is
    // brought to TDateTime. A plain date becomes midnight, and null stays 0.
    if (pre.typeId() == QMetaType::QDateTime) predatado = rtl::QDateTimeToDateTime(pre.toDateTime());
    else if (pre.typeId() == QMetaType::QDate) predatado = rtl::QDateTimeToDateTime(QDateTime(pre.toDate(), QTime()));
    else if (!pre.isNull()) predatado = pre.toDouble();
    // Trimmed, because a fixed-width text column can come back padded with blanks and would then
    // never equal "S".
    const bool compensado = qryCheques->RecordValue(recIndex, qryCheques->FieldByName(QStringLiteral("SN_COMPENSADO")))
                                .toString()
                                .trimmed() == QLatin1String("S");
    return C::RowColour(predatado, compensado, selecionada, Today());
}

void TcadConsultaPagarF::ChequeTitleClick(const QString& field)
{
    if (!qryCheques->Active()) return;
    // Clicking the column already sorted leaves the title colours alone and just runs the list
    // again.
    if (field != ChequeSortColumn) {
        for (int i = 0; i < suiDBGrid2->ColumnCount(); ++i)
            suiDBGrid2->Columns(i)->SetTitleColor(QColorToColor(ConsultaPagarGridRules::TitleColour()));
        if (TColumn* c = suiDBGrid2->ColumnByField(field))
            c->SetTitleColor(QColorToColor(ConsultaPagarGridRules::SortedTitleColour()));
    }
    // Stored before the reload, because FiltroCheques takes the sort column from here.
    ChequeSortColumn = field;
    FiltrarCheques();
}

C::TMenu TcadConsultaPagarF::MenuCheques() const
{
    // Stays empty when the list has no row, which lets the menu rules tell that case from a row
    // with blank fields. The cursor row supplies the values, while the selection counts only by
    // its size.
    std::optional<C::TMenuRow> row;
    if (qryCheques->Active() && !qryCheques->IsEmpty()) {
        auto f = [this](const char* n) { return qryCheques->FieldByName(QLatin1String(n)); };
        C::TMenuRow r;
        r.Compensado = f("SN_COMPENSADO")->AsString().trimmed() == QLatin1String("S");
        r.Voltou = f("VOLTOU")->AsInteger();
        r.Status = f("STATUS")->AsString().trimmed();
        r.Repassado = !f("DS_REPASSADO")->AsString().trimmed().isEmpty();
        row = r;
    }
    return C::Menu(qryCheques->Active(), row, int(suiDBGrid2->SelectedRows().size()));
}

void TcadConsultaPagarF::PrepararMenuCheques()
{
    // The selection stays as the user made it.
    const C::TMenu m = MenuCheques();
    for (int e = 0; e < C::eEntryCount; ++e) {
        ItensCheque[e]->SetCaption(m.Captions[e]);
        // An entry needs both the consent of the menu rules for this row and the presence of the
        // screen it opens.
        ItensCheque[e]->SetEnabled(m.Enabled[e] && Disponivel(C::TEntry(e)));
    }
}

QList<C::TListado> TcadConsultaPagarF::ChequesSelecionados() const
{
    QList<C::TListado> out;
    if (!qryCheques->Active() || qryCheques->IsEmpty()) return out;
    std::vector<int> rows = suiDBGrid2->SelectedRows();
    // The cursor row stands in only when nothing is selected. One selected row is kept, even with
    // the cursor on another.
    if (rows.empty()) rows = {qryCheques->RecNo() - 1};
    for (int rec : rows) {
        auto v = [&](const char* n) { return qryCheques->RecordValue(rec, qryCheques->FieldByName(QLatin1String(n))); };
        out << C::TListado{v("NR_SEQ").toInt(), v("STATUS").toString().trimmed(),
                           v("DS_REPASSADO").toString().trimmed()};
    }
    return out;
}

// Carries out one menu entry. Entering a new cheque comes first because it needs no row, then the
// status dialogs, then the actions on stored cheques.
void TcadConsultaPagarF::AcaoCheque(C::TEntry e)
{
    // The state is worked out again at the click, so an entry that no longer fits the current row
    // does nothing.
    PrepararMenuCheques();
    if (!ItensCheque[e]->Enabled()) return;
    // Taken once, so that the context and whatever is handed to a dialog carry the same moment.
    const rtl::TDateTime now = Agora();
    C::TContext ctx;
    ctx.Now = now;
    if (dadosF) {
        ctx.Usuario = dadosF->UserCode;
        // The user counts as authoriser from the start; only the exclusion below may put another
        // code here.
        ctx.Autorizou = dadosF->UserCode;
        if (dadosF->qryECF->Active() && !dadosF->qryECF->IsEmpty())
            if (TField* f = dadosF->qryECF->FindField(QStringLiteral("ECF_CODIGO")); f && !f->IsNull())
                ctx.Ecf = f->AsInteger();
    }
    if (e == C::eLancar) {
        if (!principalF) return;
        // The key is drawn from the cheques' generator when the cheque is saved.
        cadChequesAcoesU::CurrentEntryForm() = ChequeAcoesRules::NewOwnCheque(0, now);
        principalF->OwnChequeEntry = true; // read and cleared by the entry form
        PrincipalScreens::Open(ChequeAcoesRules::kEntryForm, *principalF);
        cadChequesAcoesU::CurrentEntryForm() = {};
        FiltrarCheques();
        return;
    }
    const QList<C::TListado> rows = ChequesSelecionados();
    if (rows.isEmpty()) return;
    const C::TListado& atual = rows.first();
    // The values of the row acted on.
    int rec = qryCheques->RecNo() - 1;
    for (int r = 0; r < qryCheques->RecordCount(); ++r)
        if (qryCheques->RecordValue(r, qryCheques->FieldByName(QStringLiteral("NR_SEQ"))).toInt() == atual.NrSeq)
            rec = r;
    auto v = [&](const char* n) { return qryCheques->RecordValue(rec, qryCheques->FieldByName(QLatin1String(n))); };
    // Keeps a null column apart from a stored 0, which a plain toInt() would merge.
    auto opt = [&](const char* n) { return v(n).isNull() ? std::nullopt : std::optional<int>(v(n).toInt()); };

    if (const auto s = StatusEntry(e)) {
        if (!principalF) return;
        // A reference to the shared hand-over, so the assignments below are what the dialog finds
        // when it opens.
        ChequeAcoesRules::THandOver& h = cadChequesAcoesU::CurrentHandOver();
        h = ChequeAcoesRules::HandOver(*s, v("NR_CHEQUE").toInt(), opt("COD_BANCO"), atual.NrSeq, true,
                                       opt("COD_CLIENTE_REPASSADO"), now);
        h.ListedStatus = atual.Status;
        // The passing on records every selected cheque of the panel, in the grid's order.
        if (e == C::eRepassado && rows.size() > 1)
            for (const C::TListado& l : rows) h.Selected.append({l.NrSeq, l.Status});
        PrincipalScreens::Open(ChequeAcoesRules::StatusDialog(*s), *principalF);
        cadChequesAcoesU::CurrentHandOver() = {}; // the columns required for the dialog optional again
        FiltrarCheques();
        return;
    }
    switch (e) {
    case C::eAlterar:
        // Works on the first selected cheque only; further selected rows are not passed on.
        if (!principalF) return;
        cadChequesAcoesU::CurrentEntryForm() = ChequeAcoesRules::ChangeCheque(
            atual.NrSeq, v("NR_CHEQUE").toInt(), !v("COD_FUNCIONARIO").isNull(), !v("COD_FUNCIONARIO2").isNull());
        PrincipalScreens::Open(ChequeAcoesRules::kEntryForm, *principalF);
        cadChequesAcoesU::CurrentEntryForm() = {};
        break;
    case C::eCompensarSem: {
        if (!Confirma(ChequeAcoesRules::kConfirmContinue)) return;
        // Takes all selected rows in one call. A refusal is shown, and the list is still reloaded
        // afterwards.
        const C::TResult r = C::ClearWithoutMovement(*db_, rows, ctx);
        if (!r.Ok()) Informa(r.Refusal);
        break;
    }
    case C::eExcluir: {
        TFimDaAutorizacao fim;
        // Cleared before the check, so that a code above 0 afterwards can only come from this
        // authorisation.
        if (dadosF) dadosF->AuthorisingUserCode = -1;
        const QString direito = QStringLiteral("EXCLUIR_CHEQUES");
        // The main form's check is used when that form exists, otherwise the console's own. Either
        // way a refusal leaves before the question and without a reload.
        if (!(principalF ? principalF->AutorizaAcesso(direito) : Direito(direito, QStringLiteral("EXCLUIR CHEQUE"))))
            return;
        // Must stay between the check and the exclusion: later the context would already have gone
        // out with the user as authoriser.
        if (dadosF && dadosF->AuthorisingUserCode > 0) ctx.Autorizou = dadosF->AuthorisingUserCode;
        if (!Confirma(ChequeAcoesRules::kConfirmExclude)) return;
        // Excludes the first selected cheque only, with the status shown in the list.
        const C::TResult r = ChequeAcoesRules::Exclude(*db_, {atual.NrSeq, atual.Status}, ctx);
        if (!r.Ok()) Informa(r.Refusal);
        break;
    }
    case C::eRetornou: {
        if (!Confirma(ChequeAcoesRules::kConfirmContinue)) return;
        const C::TResult r = C::Reverse(*db_, atual, ctx);
        // Told once the reversal is committed.
        Informa(r.Ok() ? ChequeAcoesRules::kReturned : r.Refusal);
        break;
    }
    // An entry without an action here leaves without reloading the list.
    default: return;
    }
    // Reached after a refusal too, so the list shows what is stored now.
    FiltrarCheques();
}
