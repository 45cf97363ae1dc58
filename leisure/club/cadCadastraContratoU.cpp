/*
 * Shows the window in which a club contract is entered or changed, and carries out the console's
 * actions on contracts, screenings, cards and paid accesses. The window passes its field texts to
 * cadCadastraContratoRules, which computes values, checks the form and makes the instalments.
 * Instalments is the state its handlers share: generating replaces it, grid edits and the
 * collection type change it, and "SALVAR" writes it. The caller sets key, holder, profile and
 * callbacks after construction and before ShowModal, because OnShow fills the fields from them.
 * RegisterScreens ties the console's actions to the functions in the second half.
 */
#include "leisure/club/cadCadastraContratoU.h"

#include "core/DadosU.h"
#include "core/controls/TFlatEditUnit.h"
#include "finance/receivables/cadReceberDialogosU.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/Menus.h"

#include <QHeaderView>
#include <QItemSelectionModel>

namespace {

namespace C = cadCadastraContratoRules;
using rtl::Currency;

// Zero stands for "no date" throughout this window, so it becomes an empty text instead of a
// printed day zero.
QString ContractDay(rtl::TDateTime d)
{
    return d == 0 ? QString() : rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), d);
}

// Gives no value for an empty or unreadable text, and callers then leave the dependent fields as
// they are. The time part is cut, so the difference of two results is a whole number of days.
std::optional<rtl::TDateTime> ContractDate(const QString& text)
{
    rtl::TDateTime d = 0;
    if (!rtl::TryStrToDate(text.trimmed(), d)) return std::nullopt;
    return rtl::DateOf(d);
}

QString GridMoney(Currency c) { return rtl::FormatCurr(QStringLiteral("###,###,##0.00"), c); }

TFlatEdit* ContractField(QWidget* parent, const char* name, Tmiravtipo kind, vcl::TBounds b)
{
    auto* e = vcl::Make<TFlatEdit>(parent, QString::fromLatin1(name), b);
    e->SetMirav_Tipo(kind);
    return e;
}

// The order is the grid's column order. The titles, the column widths and the loop over five
// columns in ShowInstalments rely on it, so a new column has to be added in all of them.
enum { colVencimento, colParcela, colValor, colDescricao, colTipo };

} // namespace

// Without a database of its own the window works on dadosF->Dados, so dadosF must exist by then.
// Only the controls and handlers are built here; anything that depends on ContractKey or ProfileB
// waits for FormShow, as the caller sets those afterwards.
TcadCadastraContratoF::TcadCadastraContratoF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadCadastraContratoF"));
    SetCaption(QStringLiteral("Incluir Contrato"));
    SetClientSize(780, 520);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    vcl::TLabels label(this, 18, 120);
    label(QStringLiteral("Data Contrato:"), 12, 12);
    FlatEdit7 = ContractField(this, "FlatEdit7", Tmiravtipo::Data, {12, 32, 110, 24});
    label(QStringLiteral("Nº Contrato:"), 132, 12);
    FlatEdit8 = ContractField(this, "FlatEdit8", Tmiravtipo::Texto, {132, 32, 150, 24});
    FlatEdit8->SetCharCase(ecUpperCase);
    FlatEdit8->SetMaxLength(20);
    lblPlano = label(QStringLiteral("Plano*:"), 292, 12);
    suiComboBox4 = new TComboBox(this);
    suiComboBox4->SetName(QStringLiteral("suiComboBox4"));
    suiComboBox4->SetStyle(csDropDownList);
    suiComboBox4->SetBounds(292, 32, 130, 24);
    for (const QString& p : C::Plans()) suiComboBox4->Items().Add(p);
    // No plan is preselected, so a new contract gets its expiry, guests and value once the user
    // picks one.
    suiComboBox4->SetItemIndex(-1);
    // The monthly fee sits on the same spot as the plan. Both are created, and ApplyLayout decides
    // which of the two is seen.
    lblMensalidade = label(QStringLiteral("Vlr. Mensalidade:"), 292, 12);
    FlatEdit11 = ContractField(this, "FlatEdit11", Tmiravtipo::Moeda, {292, 32, 130, 24});
    lblPessoas = label(QStringLiteral("Qtde Pessoas*:"), 432, 12);
    FlatEdit3 = ContractField(this, "FlatEdit3", Tmiravtipo::Numero, {432, 32, 80, 24});
    // The count is not typed: OpenContract puts in the number of chosen names, and CalculaValor
    // replaces it with the paying people.
    FlatEdit3->SetReadOnly(true);
    Label13 = label(QString(), 518, 36, 110);
    Label13->setObjectName(QStringLiteral("Label13"));
    lblConvidados = label(QStringLiteral("Max.Convidados:"), 636, 12);
    FlatEdit6 = ContractField(this, "FlatEdit6", Tmiravtipo::Numero, {636, 32, 60, 24});
    FlatEdit6->SetMaxLength(2);
    lblValor = label(QStringLiteral("Valor Contrato:"), 12, 64);
    FlatEdit9 = ContractField(this, "FlatEdit9", Tmiravtipo::Moeda, {12, 84, 130, 24});
    label(QStringLiteral("Venc. Contrato:"), 152, 64);
    FlatEdit10 = ContractField(this, "FlatEdit10", Tmiravtipo::Data, {152, 84, 110, 24});
    lblNomes = label(QStringLiteral("Nomes:"), 292, 64);
    Memo1 = vcl::Make<TMemo>(this, QStringLiteral("Memo1"), {292, 84, 476, 60});
    Memo1->SetReadOnly(true);

    gbParcelamento = vcl::Make<TGroupBox>(this, QStringLiteral("gbParcelamento"), QStringLiteral("Parcelamento"),
                                          {12, 150, 500, 80});
    vcl::TLabels inBox(gbParcelamento, 18, 110);
    inBox(QStringLiteral("Valor Entrada:"), 8, 18);
    FlatEdit1 = ContractField(gbParcelamento, "FlatEdit1", Tmiravtipo::Moeda, {8, 40, 100, 24});
    inBox(QStringLiteral("Data Entrada:"), 116, 18);
    FlatEdit2 = ContractField(gbParcelamento, "FlatEdit2", Tmiravtipo::Data, {116, 40, 100, 24});
    inBox(QStringLiteral("Total de Parcelas:"), 224, 18, 120);
    FlatEdit4 = ContractField(gbParcelamento, "FlatEdit4", Tmiravtipo::Numero, {224, 40, 60, 24});
    inBox(QStringLiteral("Venc. 1ª Parcela:"), 350, 18, 120);
    FlatEdit5 = ContractField(gbParcelamento, "FlatEdit5", Tmiravtipo::Data, {350, 40, 100, 24});
    FlatButton1 =
        vcl::Make<TButton>(this, QStringLiteral("FlatButton1"), QStringLiteral("GERAR PARCELAS"), {522, 190, 150, 34});
    gbMensalidades = vcl::Make<TGroupBox>(this, QStringLiteral("gbMensalidades"), QStringLiteral("Mensalidades"),
                                          {12, 234, 500, 70});
    vcl::TLabels inMonthly(gbMensalidades, 18, 120);
    inMonthly(QStringLiteral("Total de Parcelas:"), 8, 16);
    FlatEdit15 = ContractField(gbMensalidades, "FlatEdit15", Tmiravtipo::Numero, {8, 36, 60, 24});
    inMonthly(QStringLiteral("Venc. 1ª Parcela:"), 136, 16);
    FlatEdit16 = ContractField(gbMensalidades, "FlatEdit16", Tmiravtipo::Data, {136, 36, 100, 24});
    // The monthly box and fee start hidden; ApplyLayout shows them for profile B.
    gbMensalidades->SetVisible(false);
    lblMensalidade->SetVisible(false);
    FlatEdit11->SetVisible(false);

    suiDBGrid4 = vcl::Make<TStringGrid>(this, QStringLiteral("suiDBGrid4"), {12, 310, 756, 150});
    suiDBGrid4->SetFixedCols(0);
    suiDBGrid4->SetColCount(5);
    // Row 0 is the title row, so an empty grid has one row and instalment i stands in row i + 1.
    suiDBGrid4->SetRowCount(1);
    const QStringList titles = {QStringLiteral("Vencimento"), QStringLiteral("Parcela"), QStringLiteral("Valor"),
                                QStringLiteral("Descrição"), QStringLiteral("Tipo Cobrança")};
    for (int c = 0; c < titles.size(); ++c) suiDBGrid4->SetCells(c, 0, titles[c]);
    suiDBGrid4->SetColWidths(colVencimento, 110);
    suiDBGrid4->SetColWidths(colParcela, 70);
    suiDBGrid4->SetColWidths(colValor, 120);
    suiDBGrid4->SetColWidths(colDescricao, 200);
    suiDBGrid4->SetColWidths(colTipo, 220);
    // Whole rows are selected because SelectedRows asks the selection model for complete rows; a
    // selection of single cells would not be reported there.
    suiDBGrid4->setSelectionBehavior(QAbstractItemView::SelectRows);
    suiDBGrid4->setSelectionMode(QAbstractItemView::ExtendedSelection);
    suiDBGrid4->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);
    // The signal also fires when the program itself writes a cell. The filling_ flag keeps those
    // writes from being taken for typed values.
    QObject::connect(suiDBGrid4, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!filling_ && item && item->column() == colValor) InstalmentEdited(item->row(), item->text());
    });
    pmParcelas = new TPopupMenu(this);
    TMenuItem* tipo = pmParcelas->Add(QStringLiteral("Tipo de Cobrança"));
    tipo->OnClick = [this](TObject* s) { ipodeCobrana1Click(s); };
    suiDBGrid4->SetPopupMenu(pmParcelas);
    label(QStringLiteral("Obs: Com o botão direito nas parcelas"), 12, 464, 300);
    label(QStringLiteral("abaixo você selecionao tipo de cobrança."), 12, 482, 300);
    lblTotalParcelas = label(QStringLiteral("Total Parcelas:"), 430, 472, 100);
    FlatEdit13 = ContractField(this, "FlatEdit13", Tmiravtipo::Moeda, {532, 470, 110, 24});
    FlatEdit13->SetReadOnly(true);
    FlatButton2 =
        vcl::Make<TButton>(this, QStringLiteral("FlatButton2"), QStringLiteral("SALVAR"), {658, 466, 110, 34});

    suiComboBox4->OnChange = [this](TObject* s) { suiComboBox4Change(s); };
    // Leaving the contract date runs the plan's handler too, so expiry, guests, entry date, first
    // due date and value follow a new date without the plan being picked again.
    FlatEdit7->OnExit = [this](TObject* s) { suiComboBox4Change(s); };
    // Escape steps back to the contract number and Return goes on to the guests. The key is set to
    // zero so that it is not handled a second time.
    suiComboBox4->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        if (key == VK_ESCAPE) {
            key = 0;
            FlatEdit8->SetFocus();
        } else if (key == VK_RETURN) {
            key = 0;
            FlatEdit6->SetFocus();
        }
    };
    FlatButton1->OnClick = [this](TObject* s) { FlatButton1Click(s); };
    FlatButton2->OnClick = [this](TObject* s) { FlatButton2Click(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    DoCreate();
}

// Clock, when set, replaces the system time, and the console hands its own clock over this way.
// The time of day is dropped.
rtl::TDateTime TcadCadastraContratoF::Today() const { return rtl::DateOf(Clock ? Clock() : rtl::Now()); }

void TcadCadastraContratoF::FormShow(TObject*)
{
    // Key 0 means a new contract: its dates start at today. Any other key loads the stored row and
    // its instalments.
    if (ContractKey == 0) {
        const QString today = ContractDay(Today());
        FlatEdit7->SetText(today);
        FlatEdit2->SetText(today);
        FlatEdit5->SetText(today);
        FlatEdit16->SetText(today);
    } else {
        LoadContract();
    }
    if (ProfileB) ApplyLayout();
}

void TcadCadastraContratoF::ApplyLayout()
{
    // The joining-fee layout: the monthly fee where the plan was, the value and the expiry on
    // the rows of the people and the guests.
    lblMensalidade->SetVisible(true);
    FlatEdit11->SetVisible(true);
    // These controls are hidden, not removed. FormFields and the save still read people, guests
    // and names from them.
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblPlano, suiComboBox4, lblPessoas, FlatEdit3, Label13, lblConvidados,
                                         FlatEdit6, lblNomes, Memo1, lblTotalParcelas, FlatEdit13})
        w->setVisible(false);
    lblValor->SetCaption(QStringLiteral("Valor Jóia:"));
    lblValor->SetBounds(432, 12, 120, 18);
    FlatEdit9->SetBounds(432, 32, 130, 24);
    FlatEdit10->SetBounds(636, 32, 110, 24);
    gbParcelamento->SetCaption(QStringLiteral(" Parcelamento Jóia "));
    gbMensalidades->SetVisible(true);
}

// Works from top to bottom on the fields themselves: the expiry is written first, because
// CalculaValor at the end reads it back to count people and days.
void TcadCadastraContratoF::suiComboBox4Change(TObject*)
{
    const QString plan = suiComboBox4->Text();
    const auto date = ContractDate(FlatEdit7->Text());
    // Both a known plan and a readable date are needed; otherwise expiry and guests stay. When
    // both are there, values typed by hand are overwritten. Example: 10/03/2024 with "2 ANOS" puts
    // 10/03/2026 in the expiry.
    if (C::IsPlan(plan) && date) {
        FlatEdit10->SetText(ContractDay(C::PlanExpiry(plan, *date)));
        FlatEdit6->SetText(C::PlanGuests(plan));
    }
    // The entry date follows the contract date, and the first instalment falls one month after it:
    // a contract of 10/03 gives an entry on 10/03 and a first instalment on 10/04.
    FlatEdit2->SetText(FlatEdit7->Text());
    if (const auto entrada = ContractDate(FlatEdit2->Text()))
        FlatEdit5->SetText(ContractDay(rtl::IncMonth(*entrada, 1)));
    CalculaValor();
}

// Counts the people, fetches the plan's prices and lets ContractValue decide. An empty member of
// its result means the field keeps what it holds. Without a plan, a contract date or an expiry
// nothing is touched.
void TcadCadastraContratoF::CalculaValor()
{
    const QString plan = suiComboBox4->Text();
    if (!C::IsPlan(plan)) return;
    const auto date = ContractDate(FlatEdit7->Text());
    const auto expiry = ContractDate(FlatEdit10->Text());
    if (!date || !expiry) return;
    // The births are asked for on each run, so the count follows the console's current choice.
    // Without a callback the list is empty.
    const std::vector<std::optional<rtl::TDateTime>> births =
        CountedBirths ? CountedBirths() : std::vector<std::optional<rtl::TDateTime>>{};
    const C::TPeopleCount count = C::CountPeople(births, *date, *expiry, C::PlanYears(plan));
    FlatEdit3->SetText(QString::number(count.Paying));
    Label13->SetCaption(count.Label);
    // The array holds the price for one to five people at indexes 0 to 4, the layout ContractValue
    // expects. Without a price source five default amounts are passed.
    const std::array<Currency, 5> prices = Prices ? Prices(C::PlanPriceTab(plan)) : std::array<Currency, 5>{};
    // UpdateValue comes before the read of Mirav_Value, so that the amount passed on as the
    // previous value agrees with the text in the field.
    FlatEdit9->UpdateValue();
    // The last argument is the contract's length in days: 10/03/2024 to 10/03/2025 gives 365.
    const C::TValue v = C::ContractValue(plan, count, prices, Currency(FlatEdit9->Mirav_Value()), int(*expiry - *date));
    if (v.Value) FlatEdit9->SetMirav_Value(v.Value->ToDouble());
    // Has to come after the label was set from the people count above, or the cleared text would
    // be filled again.
    if (v.ClearLabel) Label13->SetCaption(QString());
    if (v.Entry) {
        FlatEdit1->SetText(*v.Entry);
        FlatEdit1->UpdateValue();
    }
    if (v.Instalments) FlatEdit4->SetText(QString::number(*v.Instalments));
    // A new entry or number of instalments also resets the first due date to one month after the
    // entry date, replacing one typed by hand.
    if (v.Entry || v.Instalments)
        if (const auto entrada = ContractDate(FlatEdit2->Text()))
            FlatEdit5->SetText(ContractDay(rtl::IncMonth(*entrada, 1)));
}

// Copies the texts without reading them as numbers or dates; that is left to Generate. "GERAR
// PARCELAS" and "SALVAR" both use this copy, so the same checks apply to both.
C::TForm TcadCadastraContratoF::FormFields() const
{
    C::TForm f;
    f.ProfileB = ProfileB;
    f.DataContrato = FlatEdit7->Text();
    f.Numero = FlatEdit8->Text();
    f.Plano = suiComboBox4->Text();
    f.Pessoas = FlatEdit3->Text();
    f.MaxConvidados = FlatEdit6->Text();
    f.Valor = FlatEdit9->Text();
    f.Vencimento = FlatEdit10->Text();
    f.Entrada = FlatEdit1->Text();
    f.DataEntrada = FlatEdit2->Text();
    f.TotalParcelas = FlatEdit4->Text();
    f.Venc1 = FlatEdit5->Text();
    f.Mensalidade = FlatEdit11->Text();
    f.TotalMensal = FlatEdit15->Text();
    f.VencMensal = FlatEdit16->Text();
    return f;
}

void TcadCadastraContratoF::FlatButton1Click(TObject*)
{
    C::TGenerated g = C::Generate(FormFields());
    // Written back before the message is looked at, because Generate can change the number even
    // when it refuses: an entry needs at least two instalments.
    FlatEdit4->SetText(g.TotalParcelas);
    if (!g.Message.isEmpty()) {
        ShowMessage(g.Message);
        switch (g.Focus) {
        case C::TField::DataContrato: FlatEdit7->SetFocus(); break;
        case C::TField::Numero: FlatEdit8->SetFocus(); break;
        case C::TField::Plano: suiComboBox4->SetFocus(); break;
        case C::TField::Vencimento: FlatEdit10->SetFocus(); break;
        case C::TField::TotalParcelas: FlatEdit4->SetFocus(); break;
        default: break;
        }
        return;
    }
    // A stored contract may hold received or locked instalments. The question comes before
    // Instalments is replaced, so a refusal leaves the rows in the grid as they were.
    if (ContractKey != 0) {
        const QString refusal = C::RegenerateRefusal(*db_, ContractKey);
        if (!refusal.isEmpty()) {
            ShowMessage(refusal);
            return;
        }
    }
    // An empty guest field is shown as "00"; the save later reads it as 0.
    if (FlatEdit6->Text().trimmed().isEmpty()) FlatEdit6->SetText(QStringLiteral("00"));
    Instalments = g.Rows;
    // From here on the save replaces the stored instalments instead of updating them, and a new
    // contract may be saved.
    Generated = true;
    nf_ = g.Nf;
    ShowInstalments();
    // FlatEdit13 remembers the contract value these rows were made from. It is not a sum of the
    // grid; the save compares it with the current value.
    FlatEdit13->SetMirav_Value(g.Value.ToDouble());
    suiDBGrid4->SetFocus();
}

void TcadCadastraContratoF::ShowInstalments()
{
    // Setting a cell's text or flags raises itemChanged. Without the flag, filling the value
    // column would call InstalmentEdited, which calls this method again.
    filling_ = true;
    suiDBGrid4->SetRowCount(int(Instalments.size()) + 1);
    for (size_t i = 0; i < Instalments.size(); ++i) {
        const C::TInstalment& r = Instalments[i];
        const int row = int(i) + 1;
        suiDBGrid4->SetCells(colVencimento, row, ContractDay(r.Due));
        // Padded to two digits: instalment 3 shows as "03".
        suiDBGrid4->SetCells(colParcela, row, QStringLiteral("%1").arg(r.Parcela, 2, 10, QLatin1Char('0')));
        suiDBGrid4->SetCells(colValor, row, GridMoney(r.Value));
        suiDBGrid4->SetCells(colDescricao, row, r.Descricao);
        suiDBGrid4->SetCells(colTipo, row, r.TipoCobrancaDescricao);
        // New cells come with default flags, so they are set on each fill: the value column can be
        // edited, the other four cannot. A cell without an item is skipped.
        for (int c = 0; c < 5; ++c)
            if (QTableWidgetItem* item = suiDBGrid4->item(row, c)) {
                Qt::ItemFlags flags = item->flags();
                item->setFlags(c == colValor ? flags | Qt::ItemIsEditable : flags & ~Qt::ItemIsEditable);
            }
    }
    filling_ = false;
}

// Stores a typed value and lets the last instalment take up the difference, so the rows still add
// up to the contract value.
void TcadCadastraContratoF::InstalmentEdited(int row, const QString& text)
{
    const size_t i = size_t(row - 1);
    // Tested before the index is used: for the title row, row - 1 would wrap to a huge unsigned
    // number.
    if (row < 1 || i >= Instalments.size()) return;
    Currency value;
    if (const auto typed = cadContratoClubeRules::ReadMoneyText(text.trimmed())) {
        value = *typed;
    } else {
        ShowInstalments(); // a text that is no money puts the value back
        return;
    }
    Instalments[i].Value = value;
    FlatEdit9->UpdateValue();
    // Example: 1200.00 in three rows of 400.00. Typing 500.00 in the first makes the last 300.00.
    // A value typed in the last row itself is replaced by the remainder.
    C::Rebalance(Instalments, Currency(rtl::RoundCents(FlatEdit9->Mirav_Value())));
    ShowInstalments();
}

// Gives grid rows, not indexes into Instalments, so callers subtract 1. The title row is left out,
// and with nothing selected the current row counts as chosen. Sorting makes the first entry the
// topmost row, whose collection type the dialog starts with.
QList<int> TcadCadastraContratoF::SelectedRows() const
{
    QList<int> rows;
    if (QItemSelectionModel* m = suiDBGrid4->selectionModel())
        for (const QModelIndex& index : m->selectedRows())
            if (index.row() >= 1) rows << index.row();
    if (rows.isEmpty() && suiDBGrid4->Row() >= 1) rows << suiDBGrid4->Row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TcadCadastraContratoF::ipodeCobrana1Click(TObject*)
{
    const QList<int> rows = SelectedRows();
    if (rows.isEmpty()) return;
    // Remembered because the grid is filled again below; the cursor is then put back on the same
    // row.
    const int current = suiDBGrid4->Row();
    const C::TInstalment& first = Instalments[size_t(rows.first() - 1)];
    // The dialog writes the rows it is handed; these are still in this screen's cache, so it is
    // handed none and its choice is posted here.
    TcadTipoCobrancaF dialog(this, db_, {}, first.TipoCobranca, 0);
    dialog.Contrato = true;
    dialog.ShowModal();
    if (!dialog.Salvo) return;
    // The choice may be empty. The chosen rows then lose both type and description, which keeps
    // the two in step.
    const std::optional<int> tipo = dialog.TipoEscolhido();
    const QString description = tipo ? dialog.cbxTipo->Text() : QString();
    for (int row : rows) {
        Instalments[size_t(row - 1)].TipoCobranca = tipo;
        Instalments[size_t(row - 1)].TipoCobrancaDescricao = description;
    }
    ShowInstalments();
    suiDBGrid4->SetRow(current);
}

void TcadCadastraContratoF::FlatButton2Click(TObject*)
{
    FlatEdit9->UpdateValue();
    FlatEdit13->UpdateValue();
    const Currency value(rtl::RoundCents(FlatEdit9->Mirav_Value()));
    // A new contract has nothing to save before its instalments are generated.
    if (ContractKey == 0 && !Generated) {
        ShowMessage(QStringLiteral("Favor gerar as parcelas antes de salvar o contrato!"));
        FlatButton1->SetFocus();
        return;
    }
    // Catches a value changed after the rows were made. Example: generated for 1200.00, then the
    // value set to 1500.00: the save stops until the instalments are generated again. Both sides
    // are rounded to cents so that floating-point remains do not count as a difference. Profile B
    // skips the comparison.
    if (!ProfileB && Currency(rtl::RoundCents(FlatEdit13->Mirav_Value())) != value) {
        ShowMessage(QStringLiteral("Parcelas diferente do valor do contrato!"));
        suiDBGrid4->SetFocus();
        return;
    }
    // Generate runs again for its checks and for the parsed date, expiry and number. Its rows are
    // dropped: Instalments is what gets saved, with the values and collection types changed in the
    // grid.
    const C::TGenerated checked = C::Generate(FormFields());
    if (!checked.Message.isEmpty()) {
        ShowMessage(checked.Message);
        return;
    }
    C::TContract c;
    // Left empty for a new contract, which is how SaveContract tells an insert from a change.
    if (ContractKey != 0) c.Key = ContractKey;
    c.Holder = CurrentHolder;
    c.Credencial = FlatEdit8->Text().trimmed();
    c.Plano = ProfileB ? QString() : suiComboBox4->Text();
    c.Valor = value;
    c.Data = checked.Date;
    c.Vencimento = checked.Expiry;
    // toInt gives 0 for an empty or unreadable text, here and for the guests.
    c.Pessoas = FlatEdit3->Text().trimmed().toInt();
    c.MaxConvidados = FlatEdit6->Text().trimmed().toInt();
    c.Nomes = Memo1->Text();
    C::TSaveContext ctx;
    ctx.User = dadosF ? dadosF->UserCode : 0;
    // Generated rows go with the number read when they were made; otherwise the number comes from
    // the check just run.
    ctx.Nf = Generated ? nf_ : checked.Nf;
    ctx.Regenerated = Generated;
    const C::TSaveResult r = C::SaveContract(*db_, c, Instalments, ctx);
    // On failure the window stays open with its fields and rows, so the user can try again.
    if (!r.Action.Ok) {
        ShowMessage(QStringLiteral("Não foi possível salvar o contrato: ") + r.Action.Cause);
        return;
    }
    ContractKey = r.Key;
    // Set before the window closes, because FormClose throws the rows away when nothing was saved.
    Saved = true;
    SetModalResult(mrOk);
}

void TcadCadastraContratoF::FormClose(TObject*, TCloseAction&)
{
    // Nothing was written before "SALVAR": the screen's cache just goes.
    if (!Saved) {
        Instalments.clear();
        Generated = false;
    }
}

void TcadCadastraContratoF::LoadContract()
{
    const QList<QVariantList> rows = data::CachedRows(
        *db_,
        QStringLiteral("SELECT CONTRATOCLUB_DATA, CONTRATOCLUB_CREDENCIAL, CONTRATOCLUB_VENCIMENTO, "
                       "CONTRATOCLUB_PLANO, CONTRATOCLUB_PESSOAS, CONTRATOCLUB_VALOR, CONTRATOCLUB_MAXCONVIDADOS, "
                       "CONTRATOCLUB_NOMES FROM CAD_CONTRATOCLUB WHERE CONTRATOCLUB_CODIGO = ?"),
        {ContractKey});
    // With no such row the fields stay empty and no instalments are read. The indexes below follow
    // the column order of the SELECT.
    if (rows.isEmpty()) return;
    const QVariantList& r = rows.first();
    auto date = [](const QVariant& v) { return C::DayOf(v); };
    FlatEdit7->SetText(ContractDay(date(r[0])));
    FlatEdit8->SetText(r[1].toString());
    FlatEdit10->SetText(ContractDay(date(r[2])));
    suiComboBox4->SetItemIndex(C::PlanIndexOf(r[3].toString())); // fires no change: nothing recomputed
    FlatEdit3->SetText(r[4].toString());
    FlatEdit9->SetMirav_Value(rtl::RoundCents(r[5].toDouble()));
    // A null stays empty, while a stored 2 shows as "02", the form PlanGuests uses.
    FlatEdit6->SetText(r[6].isNull() ? QString() : QStringLiteral("%1").arg(r[6].toInt(), 2, 10, QLatin1Char('0')));
    Memo1->SetText(r[7].toString());
    // Starts equal to the contract value, so an untouched contract passes the comparison in
    // "SALVAR" while a changed value calls for new instalments.
    FlatEdit13->SetMirav_Value(rtl::RoundCents(r[5].toDouble()));
    FlatEdit1->SetText(QStringLiteral("0,00"));
    Instalments = C::LoadInstalments(*db_, ContractKey);
    // front() needs at least one row. The entry date and the first due date both start at the
    // first instalment's due date.
    if (!Instalments.empty()) {
        FlatEdit2->SetText(ContractDay(Instalments.front().Due));
        FlatEdit5->SetText(ContractDay(Instalments.front().Due));
    }
    FlatEdit4->SetText(QString::number(Instalments.size()));
    ShowInstalments();
}

// ---- The console's items -----------------------------------------------------------------------

#include "leisure/club/cadContratoClubeU.h"
#include "leisure/club/cadTriagemU.h"

namespace {

namespace R = cadContratoClubeRules;

// The days a new screening is valid for, by the console's view.
int ScreeningDays(R::TView view)
{
    switch (view) {
    case R::TView::Convidados: return 1;
    case R::TView::Parente: return 3;
    default: return 90;
    }
}

rtl::TDateTime RowDate(const QVariant& v) { return cadCadastraContratoRules::DayOf(v); }
QString DialogDate(const QVariant& v)
{
    // Null is tested first: RowDate turns it into 0, which would be printed as a real date.
    return v.isNull() ? QString() : rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), RowDate(v));
}

bool Sure(const QString& question)
{
    // Anything but the Yes button counts as no.
    return MessageDlg(question, mtInformation, {mbYes, mbNo}, QStringLiteral("Informação")) == mrYes;
}

// The right is asked first, then the rows are read, then the window is set up. The member list is
// opened again at the end whether or not the contract was saved.
void OpenContract(TcadContratoClubeF& console, bool change)
{
    if (!console.AutorizaAcesso(change ? QStringLiteral("usuarios_contrato_alterar")
                                       : QStringLiteral("usuarios_contrato_incluir")))
        return;
    const bool profileB = R::ReadClubProfiles(*dadosF->Dados, dadosF->CompanyCode).B;
    // Asked before CurrentRows below, so that the names and births read there include the members
    // just selected.
    if (!change && !profileB && Sure(QStringLiteral("Deseja selecionar todos dependentes?")))
        console.SelectAllMembers();
    const auto rows = console.CurrentRows();
    if (change && rows.ContractKey == 0) return;
    TcadCadastraContratoF f(&console);
    f.CurrentHolder = console.CurrentHolder;
    f.ContractKey = change ? rows.ContractKey : 0;
    f.ProfileB = profileB;
    f.Clock = console.Clock;
    // Asks the console anew on each call instead of keeping a copy. The reference holds because
    // the window is modal and ends before this function does.
    f.CountedBirths = [&console] { return console.CurrentRows().CountedBirths; };
    f.Prices = [&console](const QString& tab) { return console.TabPrices(tab); };
    if (!change) {
        // A first filling from the chosen names: three names show 3 until a plan is picked and
        // CountPeople gives its own figure.
        f.Memo1->SetText(rows.CountedNames.join(QLatin1Char('\n')));
        f.FlatEdit3->SetText(QString::number(rows.CountedNames.size()));
    }
    f.ShowModal();
    console.OpenMembers(0);
}

// A new screening or card looks at the newest contract first.
void WarnExpiredContract(TcadContratoClubeF& console)
{
    // Moves the console's current contract, so the rows the callers read afterwards carry the
    // newest contract's due date.
    console.SelectNewestContract();
    const rtl::TDateTime due = console.CurrentRows().ContractDue;
    const rtl::TDateTime today = rtl::DateOf(console.Clock ? console.Clock() : rtl::Now());
    // The due day itself already counts as expired: due on 10/03, the message appears on 10/03. A
    // due date of 0 means none and stays silent. The message does not stop the new entry.
    if (due > 0 && today >= due) ShowMessage(QStringLiteral("ATENÇÃO! Contrato Vencido!"));
}

void OpenScreening(TcadContratoClubeF& console, bool change)
{
    if (!console.AutorizaAcesso(change ? QStringLiteral("USUARIOS_TRIAGEM_ALTERAR")
                                       : QStringLiteral("USUARIOS_TRIAGEM_INCLUIR")))
        return;
    if (!change) WarnExpiredContract(console);
    const auto rows = console.CurrentRows();
    if (change && rows.ExamKey == 0) return;
    TcadTriagemF f(&console);
    f.Member = rows.Member;
    f.Clock = console.Clock;
    f.DefaultFee = console.FeeValue(QStringLiteral("Triagem:"));
    // The default for a new screening; for a change it is overwritten below with the days between
    // the stored dates.
    f.FlatEdit3->SetText(QString::number(ScreeningDays(console.View)));
    if (change) {
        const QList<QVariantList> found = data::CachedRows(
            *dadosF->Dados,
            QStringLiteral("SELECT TRIAGEM_DTEXAME, TRIAGEM_VALIDADE, TRIAGEM_VALOR, TRIAGEM_MEDICO, "
                           "TRIAGEM_RESULTADO, TRIAGEM_APROVADO FROM CAD_TRIAGEM WHERE TRIAGEM_CODIGO = ?"),
            {rows.ExamKey});
        // The row can be gone from the table while the console still lists it; no window opens
        // then.
        if (found.isEmpty()) return;
        const QVariantList& r = found.first();
        f.EditMode = true;
        f.ExamKey = rows.ExamKey;
        f.FlatEdit1->SetText(DialogDate(r[0]));
        f.FlatEdit2->SetText(DialogDate(r[1]));
        f.FlatEdit3->SetText(cadTriagemRules::DaysText(RowDate(r[0]), RowDate(r[1])));
        f.FlatEdit4->SetMirav_Value(rtl::RoundCents(r[2].toDouble()));
        f.FlatEdit5->SetText(r[3].toString());
        f.FlatEdit6->SetText(r[4].toString());
        // Any text other than the two answers, an empty one included, selects the third button, so
        // one button ends up chosen.
        const QString approved = r[5].toString();
        (approved == QLatin1String("SIM")    ? f.RadioButton1
         : approved == QStringLiteral("NÃO") ? f.RadioButton2
                                             : f.RadioButton3)
            ->SetChecked(true);
    }
    f.ShowModal();
    // Unlike the contract, the list is read again only after a save; cancelling leaves the console
    // as it was.
    if (f.Saved) console.OpenScreening(0);
}

void OpenCard(TcadContratoClubeF& console, bool change)
{
    if (!console.AutorizaAcesso(change ? QStringLiteral("USUARIOS_CARTEIRINHA_ALTERAR")
                                       : QStringLiteral("USUARIOS_CARTEIRINHA_INCLUIR")))
        return;
    if (!change) WarnExpiredContract(console);
    const auto rows = console.CurrentRows();
    if (change && rows.CardKey == 0) return;
    TcadCarteirinhaF f(&console);
    f.Member = rows.Member;
    f.Clock = console.Clock;
    // Taken from rows read after WarnExpiredContract, so a new card gets the newest contract's due
    // date.
    f.ContractDue = rows.ContractDue;
    f.DefaultFee = console.FeeValue(QStringLiteral("Carteirinha:"));
    if (change) {
        const QList<QVariantList> found = data::CachedRows(
            *dadosF->Dados,
            QStringLiteral("SELECT CARTEIRINHA_INICIO, CARTEIRINHA_VALIDADE, CARTEIRINHA_VALOR, "
                           "CARTEIRINHA_PASSAPORTE, CARTEIRINHA_CONTRATO, CARTEIRINHA_NB FROM CAD_CARTEIRINHA "
                           "WHERE CARTEIRINHA_CODIGO = ?"),
            {rows.CardKey});
        if (found.isEmpty()) return;
        const QVariantList& r = found.first();
        f.EditMode = true;
        f.CardKey = rows.CardKey;
        f.FlatEdit1->SetText(DialogDate(r[0]));
        f.FlatEdit2->SetText(DialogDate(r[1]));
        f.FlatEdit3->SetText(QString::number(cadTriagemRules::CardYears(RowDate(r[0]), RowDate(r[1]))));
        f.FlatEdit4->SetMirav_Value(rtl::RoundCents(r[2].toDouble()));
        f.FlatEdit5->SetText(r[3].toString());
        // The stored "S" drives both the check box and whether FlatEdit7 can be typed in; its
        // stored text is shown in either case.
        const bool pending = r[5].toString() == QLatin1String("S");
        f.CheckBox1->SetChecked(pending);
        f.FlatEdit7->SetEnabled(pending);
        f.FlatEdit7->SetText(r[4].toString());
    }
    f.ShowModal();
    if (f.Saved) console.OpenCards(0);
}

void OpenPaidAccess(TcadContratoClubeF& console)
{
    const auto rows = console.CurrentRows();
    TcadAcessoPagoF f(&console);
    f.Member = rows.Member;
    f.MemberRow = rows.MemberRow;
    f.Clock = console.Clock;
    f.FlatEdit5->SetMirav_Value(console.FeeValue(QStringLiteral("Parente:")).ToDouble());
    f.ShowModal();
    console.OpenMembers(64);
}

// One path for three kinds of row: the kind picks the right, the key, the failure text and the
// list to open again.
void Remove(TcadContratoClubeF& console, cadTriagemRules::TRemoved what)
{
    namespace T = cadTriagemRules;
    const char* right = what == T::TRemoved::Contrato  ? "usuarios_contrato_excluir"
                        : what == T::TRemoved::Triagem ? "USUARIOS_TRIAGEM_EXCLUIR"
                                                       : "USUARIOS_CARTEIRINHA_EXCLUIR";
    if (!console.AutorizaAcesso(QString::fromLatin1(right))) return;
    const auto rows = console.CurrentRows();
    const int key = what == T::TRemoved::Contrato  ? rows.ContractKey
                    : what == T::TRemoved::Triagem ? rows.ExamKey
                                                   : rows.CardKey;
    // The key is tested first, so no question appears when there is nothing to delete.
    if (key == 0 || !Sure(QStringLiteral("Tem certeza que deseja excluir?"))) return;
    const auto result = T::RemoveClubRow(*dadosF->Dados, what, key);
    if (!result.Ok) {
        const QString what_ = what == T::TRemoved::Contrato ? QStringLiteral("Não foi possível excluir o contrato.")
                              : what == T::TRemoved::Triagem
                                  ? QStringLiteral("Não foi possível excluir a triagem.")
                                  : QStringLiteral("Não foi possível excluir a carteirinha.");
        // A message that already begins with "Impossível excluir" is shown as it is. Any other
        // failure gets the sentence for its kind followed by the cause.
        ShowMessage(result.Message.startsWith(QStringLiteral("Impossível excluir"))
                        ? result.Message
                        : what_ + QLatin1Char(' ') + result.Cause);
    }
    // Reached after a failure too, so the console shows what the table really holds.
    if (what == T::TRemoved::Triagem) console.OpenScreening(0);
    else if (what == T::TRemoved::Carteirinha) console.OpenCards(0);
    else console.OpenMembers(0);
}

// The approval state lets a member through the turnstile: it asks the right to change screenings.
void ScreeningState(TcadContratoClubeF& console, const QString& state)
{
    const auto rows = console.CurrentRows();
    if (rows.ExamKey == 0) return;
    if (!console.AutorizaAcesso(QStringLiteral("USUARIOS_TRIAGEM_ALTERAR"))) return;
    // The guard above looks at the current screening, but the change goes to all selected ones,
    // hence the question. Answering no skips the write and still opens the list again.
    if (Sure(QStringLiteral("Tem certeza que deseja alterar todos selecionados?")))
        cadTriagemRules::SetScreeningState(*dadosF->Dados, rows.SelectedExams, state);
    console.OpenScreening(0);
}

void CardHandedOver(TcadContratoClubeF& console, bool handedOver)
{
    const auto rows = console.CurrentRows();
    if (rows.CardKey == 0) return;
    if (!console.AutorizaAcesso(QStringLiteral("USUARIOS_CARTEIRINHA_ALTERAR"))) return;
    // Affects the current card alone, and is done without a question.
    cadTriagemRules::SetCardHandedOver(*dadosF->Dados, rows.CardKey, handedOver);
    console.OpenCards(0);
}

} // namespace

namespace cadCadastraContratoScreens {

void RegisterScreens()
{
    namespace A = cadContratoClubeActions;
    // Wraps a handler so that the console is looked up when the action fires, not when it is
    // registered. With no console open the action does nothing. The inner lambda keeps its own
    // copy of run, which outlives this call.
    auto on = [](R::TAction action, std::function<void(TcadContratoClubeF&)> run) {
        A::Register(action, [run] {
            if (cadContratoClubeF) run(*cadContratoClubeF);
        });
    };
    on(R::TAction::IncluirContrato, [](TcadContratoClubeF& c) { OpenContract(c, false); });
    on(R::TAction::AlterarContrato, [](TcadContratoClubeF& c) { OpenContract(c, true); });
    on(R::TAction::IncluirTriagem, [](TcadContratoClubeF& c) { OpenScreening(c, false); });
    on(R::TAction::AlterarTriagem, [](TcadContratoClubeF& c) { OpenScreening(c, true); });
    on(R::TAction::IncluirCarteirinha, [](TcadContratoClubeF& c) { OpenCard(c, false); });
    on(R::TAction::AlterarCarteirinha, [](TcadContratoClubeF& c) { OpenCard(c, true); });
    on(R::TAction::AcessoPagoAutorizar, [](TcadContratoClubeF& c) { OpenPaidAccess(c); });
    using T = cadTriagemRules::TRemoved;
    on(R::TAction::ExcluirContrato, [](TcadContratoClubeF& c) { Remove(c, T::Contrato); });
    on(R::TAction::ExcluirTriagem, [](TcadContratoClubeF& c) { Remove(c, T::Triagem); });
    on(R::TAction::ExcluirCarteirinha, [](TcadContratoClubeF& c) { Remove(c, T::Carteirinha); });
    on(R::TAction::TriagemAprovado, [](TcadContratoClubeF& c) { ScreeningState(c, QStringLiteral("SIM")); });
    on(R::TAction::TriagemReprovado, [](TcadContratoClubeF& c) { ScreeningState(c, QStringLiteral("NÃO")); });
    on(R::TAction::TriagemAguardando, [](TcadContratoClubeF& c) { ScreeningState(c, QString()); });
    on(R::TAction::CarteirinhaEntregue, [](TcadContratoClubeF& c) { CardHandedOver(c, true); });
    on(R::TAction::CarteirinhaNaoEntregue, [](TcadContratoClubeF& c) { CardHandedOver(c, false); });
}

} // namespace cadCadastraContratoScreens
