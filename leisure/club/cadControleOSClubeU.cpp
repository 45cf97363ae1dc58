/*
 * Runs the screen that keeps ranges of service orders, and builds the printed report of one
 * range's items. Two queries drive it: the current row of qryOS decides the range, and qryOSItem
 * holds that range's items. Listar copies the current range into the edits and calls OpenItems,
 * which refreshes the automatic states, keeps their views in views_ and reopens the items under
 * the ticked boxes. Saving, deleting and changing sellers end in Listar too, so the screen is
 * reloaded from the database after each. For printing, the item list is copied into plain lines,
 * and TrelControleOSF lays them out in bands and counts the states as it prints.
 */
#include "leisure/club/cadControleOSClubeU.h"

#include "core/DadosU.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalU.h"
#include "people/cadBuscaMotoristaU.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "platform/report/QuickRpt.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/Menus.h"
#include "platform/win/Paths.h"

#include <QCursor>
#include <QFileInfo>

namespace {

namespace O = cadControleOSClubeRules;

TFlatEdit* Field(QWidget* parent, const char* name, Tmiravtipo kind, vcl::TBounds b)
{
    auto* e = vcl::Make<TFlatEdit>(parent, QString::fromLatin1(name), b);
    e->SetMirav_Tipo(kind);
    return e;
}

// An absent date gives an empty text, so its cell stays blank. The year has four digits here and
// two in the overload below: 5 March 2024 reads 05/03/2024 here and 05/03/24 there.
QString Day(const std::optional<rtl::TDateTime>& d)
{
    return d ? rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), *d) : QString();
}

// Fills the date edits from the current range. The null test comes first because a TDateTime of 0
// is itself a date, 30/12/1899, and would be shown as one.
QString Day(TField* f)
{
    return f->IsNull() ? QString() : rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), f->AsDateTime());
}

} // namespace

// ---- The report ------------------------------------------------------------------------------

TrelControleOSF::TrelControleOSF(const QList<TLine>& lines, const O::TTicks& ticks, const QString& logoFile,
                                 rtl::TDateTime now)
{
    // The values are positional: their order must match the column names given to TQRMemoryRows
    // just below, or the report prints them under the wrong headings.
    std::vector<QVariantList> rows;
    for (const TLine& l : lines)
        rows.push_back({l.Os, l.Titular, l.Passaporte, l.DataContrato, l.Validade, l.Status, l.Justificativa});
    rows_ = std::make_unique<TQRMemoryRows>(
        QStringList{"OS", "TITULAR", "PASSAPORTE", "DATACONTRATO", "VALIDADE", "STATUS", "JUSTIFICATIVA"},
        std::move(rows));
    QuickRep1 = new TQuickRep(QStringLiteral("relControleOSF"));
    QuickRep1->ReportTitle = QStringLiteral("RELATÓRIO DE O.S.");
    // The report gets a bare pointer and does not own the rows, so rows_ has to live as long as
    // QuickRep1 does.
    QuickRep1->SetRowSource(rows_.get());
    // Every rendering counts again from 0.
    QuickRep1->BeforePrint = [this](bool&) { summary_ = {}; };
    // Makes one 8 point line of text, 16 high, and returns the label so that the caller can change
    // its font or alignment afterwards.
    auto text = [](TQRBand* band, double x, double y, double w, const QString& caption, bool bold = false) {
        auto* l = band->Add<TQRLabel>(QString(), caption);
        l->SetBounds(x, y, w, 16);
        l->Font.Size = 8;
        l->Font.Bold = bold;
        return l;
    };
    TQRBand* header = QuickRep1->AddBand(rbPageHeader, QStringLiteral("PageHeaderBand1"));
    // The height follows from the running top below. Without a logo the title stands at 36 and the
    // headings at 60, ending at 76 of 92. The logo adds 60 to each, so the headings end at 136 of
    // 152. Moving any of them means changing both heights.
    header->Height = logoFile.isEmpty() ? 92 : 152;
    auto* brand = text(header, 560, 0, 158, QStringLiteral("Mirav Rivurudi"));
    brand->Font.Underline = true;
    brand->Alignment = taRightJustify;
    text(header, 0, 0, 200, QStringLiteral("Data: ") + rtl::DateToStr(now));
    text(header, 0, 16, 200, QStringLiteral("Hora: ") + rtl::FormatDateTime(QStringLiteral("hh:nn:ss"), now));
    auto* page = header->Add<TQRSysData>(QString(), qrsPageNumber);
    page->Text = QStringLiteral("Página:");
    page->SetBounds(560, 16, 158, 16);
    page->Alignment = taRightJustify;
    page->Font.Size = 8;
    double top = 36;
    if (!logoFile.isEmpty()) {
        auto* logo = header->Add<TQRImage>(QString());
        logo->SetBounds(0, top, 718, 56);
        logo->LoadFromFile(logoFile);
        top += 60;
    }
    auto* title = text(header, 0, top, 718, O::ReportTitle(ticks), true);
    title->Font.Size = 11;
    title->Alignment = taCenter;
    top += 24;
    const std::pair<double, const char*> columns[] = {
        {0, "OS"},         {60, "Titular"}, {250, "Passaporte"}, {330, "Dt.Contrato"},
        {410, "Validade"}, {490, "Status"}, {570, "Status"}};
    for (const auto& [x, caption] : columns) text(header, x, top, 80, QString::fromUtf8(caption), true);

    TQRBand* detail = QuickRep1->AddBand(rbDetail, QStringLiteral("DetailBand1"));
    detail->Height = 18;
    // Counts the row that is about to print. The totals of the summary band are therefore complete
    // only once the last detail line has gone by.
    detail->BeforePrint = [this](bool&) { summary_.Count(rows_->Value(QStringLiteral("STATUS")).toString()); };
    const std::tuple<double, double, const char*> fields[] = {
        {0, 58, "OS"},         {60, 188, "TITULAR"}, {250, 78, "PASSAPORTE"},    {330, 78, "DATACONTRATO"},
        {410, 78, "VALIDADE"}, {490, 78, "STATUS"},  {570, 148, "JUSTIFICATIVA"}};
    for (const auto& [x, w, name] : fields) {
        auto* v = text(detail, x, 1, w, QString());
        const QString column = QLatin1String(name);
        // The text is fetched while printing, because one label serves every row. The column name
        // is captured by value, as the loop variable is gone by then.
        v->OnPrint = [this, column](QString& value) { value = rows_->Value(column).toString(); };
    }
    TQRBand* summary = QuickRep1->AddBand(rbSummary, QStringLiteral("SummaryBand1"));
    summary->Height = 22;
    // Seven cells at a pitch of 102 end at 6 * 102 + 100 = 712, inside the 718 used by the header.
    // Their texts are asked for at print time, after the detail lines have been counted.
    for (int i = 0; i < 7; ++i) {
        auto* v = text(summary, i * 102.0, 4, 100, QString(), true);
        v->OnPrint = [this, i](QString& value) { value = summary_.Texts().value(i); };
    }
}

TrelControleOSF::~TrelControleOSF()
{
    // The report goes first: it still points to rows_, and its callbacks read both rows_ and
    // summary_.
    delete QuickRep1;
    rows_.reset();
}

// ---- The screen ------------------------------------------------------------------------------

TcadControleOSClubeF::TcadControleOSClubeF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadControleOSClubeF"));
    SetCaption(QStringLiteral("Controle de OS"));
    SetClientSize(980, 600);
    SetPosition(poScreenCenter);
    vcl::TLabels label(this, 18, 110);
    label(QStringLiteral("Data Inicial:"), 12, 10);
    FlatEdit1 = Field(this, "FlatEdit1", Tmiravtipo::Data, {12, 30, 100, 24});
    label(QStringLiteral("Data Final:"), 122, 10);
    FlatEdit2 = Field(this, "FlatEdit2", Tmiravtipo::Data, {122, 30, 100, 24});
    label(QStringLiteral("OS Inicial:"), 232, 10);
    FlatEdit4 = Field(this, "FlatEdit4", Tmiravtipo::Numero, {232, 30, 90, 24});
    label(QStringLiteral("OS Final:"), 332, 10);
    FlatEdit5 = Field(this, "FlatEdit5", Tmiravtipo::Numero, {332, 30, 90, 24});
    label(QStringLiteral("Letra:"), 432, 10, 60);
    FlatEdit3 = Field(this, "FlatEdit3", Tmiravtipo::Texto, {432, 30, 50, 24});
    FlatEdit3->SetCharCase(ecUpperCase);
    FlatEdit3->SetMaxLength(2); // the width of its columns
    FlatButton3 = vcl::Make<TButton>(this, QStringLiteral("FlatButton3"), QStringLiteral("Novo"), {500, 28, 90, 28});
    FlatButton1 = vcl::Make<TButton>(this, QStringLiteral("FlatButton1"), QStringLiteral("Salvar"), {596, 28, 90, 28});
    FlatButton2 = vcl::Make<TButton>(this, QStringLiteral("FlatButton2"), QStringLiteral("Excluir"), {692, 28, 90, 28});

    qryOS = new TQuery(db_);
    // Newest start date first, so a freshly opened list stands on the latest range.
    qryOS->SQL.SetText(QStringLiteral("select * from cad_osclube order by cad_osclube.osclube_dtini desc"));
    dsOS = new TDataSource(qryOS);
    suiDBGrid1 = vcl::Make<TDBGrid>(this, QStringLiteral("suiDBGrid1"), {12, 66, 300, 440});
    suiDBGrid1->SetDataSource(dsOS);
    suiDBGrid1->SetReadOnly(true);
    suiDBGrid1->SetOptions(suiDBGrid1->Options() | dgRowSelect);
    suiDBGrid1->AddColumn(QStringLiteral("OSCLUBE_DTINI"), QStringLiteral("Início"), 70);
    suiDBGrid1->AddColumn(QStringLiteral("OSCLUBE_DTFIM"), QStringLiteral("Fim"), 70);
    suiDBGrid1->AddColumn(QStringLiteral("OSCLUBE_OSINI"), QStringLiteral("OS Ini."), 50);
    suiDBGrid1->AddColumn(QStringLiteral("OSCLUBE_OSFIM"), QStringLiteral("OS Fim"), 50);
    suiDBGrid1->AddColumn(QStringLiteral("OSCLUBE_LETRA"), QStringLiteral("Letra"), 40);
    FlatButton4 = vcl::Make<TButton>(this, QStringLiteral("FlatButton4"), QStringLiteral("Listar"), {12, 512, 146, 30});
    FlatButton6 =
        vcl::Make<TButton>(this, QStringLiteral("FlatButton6"), QStringLiteral("Excluir"), {166, 512, 146, 30});

    qryOSItem = new TQuery(db_);
    // The items are edited in place: ChooseState posts through this query, and the justification
    // is typed straight into the grid.
    qryOSItem->RequestLive = true;
    for (const char* calc : {"TITULAR", "PASSAPORTE", "DATACONTRATO", "VALIDADE", "VENDEDOR"})
        qryOSItem->AddCalcField(QLatin1String(calc), ftString, 120);
    // What the items show beside their columns was worked out when the list opened: painting
    // never writes.
    qryOSItem->OnCalcFields = [this](TDataSet* d) {
        // views_ is keyed by the item's own code. A code without an entry yields a default view,
        // so the row is still shown, without the looked-up data.
        const int key = d->FieldByName(QStringLiteral("OSITEMCLUBE_CODIGO"))->AsInteger();
        const O::TItemView v = views_.value(key);
        d->FieldByName(QStringLiteral("TITULAR"))->SetAsString(v.Titular);
        d->FieldByName(QStringLiteral("PASSAPORTE"))->SetAsString(v.Passaporte);
        d->FieldByName(QStringLiteral("DATACONTRATO"))->SetAsString(Day(v.DataContrato));
        d->FieldByName(QStringLiteral("VALIDADE"))->SetAsString(Day(v.Validade));
        TField* seller = d->FieldByName(QStringLiteral("COD_FUNCIONARIO"));
        // Calculated fields can be worked out again and again while the grid moves and paints, so
        // the name goes through the statement cache. An item without a seller asks the database
        // nothing.
        d->FieldByName(QStringLiteral("VENDEDOR"))
            ->SetAsString(seller->IsNull()
                              ? QString()
                              : data::CachedValue(*db_,
                                                  QStringLiteral("SELECT NM_FUNCIONARIO FROM FUNCIONARIO WHERE "
                                                                 "COD_FUNCIONARIO = ?"),
                                                  {seller->AsInteger()})
                                    .toString());
    };
    // Abort raises the silent exception, which stops the insert without an error box.
    qryOSItem->BeforeInsert = [](TDataSet*) { rtl::Abort(); }; // items come only from ranges
    dsOSItem = new TDataSource(qryOSItem);
    suiDBGrid3 = vcl::Make<TDBGrid>(this, QStringLiteral("suiDBGrid3"), {320, 66, 648, 440});
    suiDBGrid3->SetDataSource(dsOSItem);
    // The rows marked here are what SelectedItems turns into item codes for the seller commands.
    suiDBGrid3->SetOptions(suiDBGrid3->Options() | dgMultiSelect);
    struct TCol {
        const char* field;
        const char* title;
        int width;
        bool readOnly;
    };
    // Only the justification can be typed. The state changes through its pick list and the seller
    // through the context menu; the other columns are for reading.
    for (const TCol& c :
         {TCol{"OSITEMCLUBE_OS", "OS", 50, true}, TCol{"OSITEMCLUBE_LETRA", "Letra", 40, true},
          TCol{"TITULAR", "Titular", 150, true}, TCol{"PASSAPORTE", "Passaporte", 80, true},
          TCol{"DATACONTRATO", "Data Contrato", 80, true}, TCol{"VALIDADE", "Validade", 70, true},
          TCol{"OSITEMCLUBE_STATUS", "Status", 80, true},
          TCol{"OSITEMCLUBE_JUSTIFICATIVA", "Justificativa", 150, false}, TCol{"VENDEDOR", "Vendedor", 110, true}})
        suiDBGrid3->AddColumn(QLatin1String(c.field), QString::fromUtf8(c.title), c.width)->SetReadOnly(c.readOnly);
    suiDBGrid3->OnKeyPress = [](TObject*, QChar& key) { key = key.toUpper(); };
    // The status pick list drops down on a click.
    auto* pmStatus = new TPopupMenu(suiDBGrid3);
    // Each entry captures its own copy of the state, since the loop variable does not outlive the
    // loop.
    for (const QString& state : O::States())
        pmStatus->Add(state)->OnClick = [this, state](TObject*) { ChooseState(state); };
    // The column is tested for null before its name is read. The list must also be open and hold a
    // row, because the chosen state is written to the current item.
    suiDBGrid3->OnCellClick = [this, pmStatus](TColumn* column) {
        if (column && column->FieldName() == QLatin1String("OSITEMCLUBE_STATUS") && qryOSItem->Active() &&
            !qryOSItem->IsEmpty()) {
            const QPoint at = QCursor::pos();
            pmStatus->Popup(at.x(), at.y());
        }
    };
    pmItens = new TPopupMenu(suiDBGrid3);
    suiDBGrid3->SetPopupMenu(pmItens);
    pmItens->Add(QStringLiteral("Selecionar Vendedor"))->OnClick = [this](TObject*) { SelecionarVendedor(); };
    pmItens->Add(QStringLiteral("Remover Vendedor"))->OnClick = [this](TObject*) { RemoverVendedor(); };

    const char* ticks[O::TickCount] = {"Em Aberto", "Vendido", "Cancelado", "Retido", "N.B.", "Pendente"};
    // The order of the captions must agree with the order of TTicks, since Ticks copies the boxes
    // by index. The boxes stand 92 apart, so the sixth starts at 320 + 5 * 92 = 780.
    for (int i = 0; i < O::TickCount; ++i) {
        CheckBoxes[i] = vcl::Make<TCheckBox>(this, QStringLiteral("CheckBox%1").arg(i + 1), QString::fromUtf8(ticks[i]),
                                             {320 + i * 92, 514, 90, 20});
        // Ticked before OnClick is set, so that this first change cannot run OpenItems, which
        // needs lblTotal, created only after the loop.
        CheckBoxes[i]->SetChecked(true);
        CheckBoxes[i]->OnClick = [this](TObject*) { OpenItems(); };
    }
    lblTotal = vcl::MakeLabel(this, O::CountText(0), {320, 542, 300, 18});
    FlatButton5 = vcl::Make<TButton>(this, QStringLiteral("FlatButton5"), QStringLiteral("Visualizar Impressão"),
                                     {808, 538, 160, 30});
    ProgressBar1 = vcl::Make<TProgressBar>(this, QStringLiteral("ProgressBar1"), {320, 570, 648, 18});
    ProgressBar1->SetVisible(false);

    // Nothing can be typed until a range is listed or a new one is begun. FlatEdit2 is enabled in
    // neither case: the end date is shown, not entered.
    for (TFlatEdit* e : {FlatEdit1, FlatEdit2, FlatEdit4, FlatEdit5, FlatEdit3}) e->SetEnabled(false);
    OnShow = [this](TObject* s) { FormShow(s); };
    FlatButton3->OnClick = [this](TObject* s) { FlatButton3Click(s); };
    FlatButton1->OnClick = [this](TObject* s) { FlatButton1Click(s); };
    FlatButton2->OnClick = [this](TObject* s) { FlatButton2Click(s); };
    FlatButton4->OnClick = [this](TObject*) { Listar(); };
    suiDBGrid1->OnDblClick = [this](TObject*) { Listar(); };
    FlatButton6->OnClick = [this](TObject* s) { FlatButton6Click(s); };
    FlatButton5->OnClick = [this](TObject* s) { FlatButton5Click(s); };
    FlatEdit3->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        if (key == VK_RETURN) FlatButton3->SetFocus();
    };
    ShowReport = [](TQuickRep& r) { r.Preview(); };
    DoCreate();
}

TcadControleOSClubeF::~TcadControleOSClubeF()
{
    // The queries are closed while the views and the database pointer used by their callbacks
    // still exist. Each data source is then deleted before the query it was built on.
    qryOSItem->Close();
    qryOS->Close();
    delete dsOSItem;
    delete qryOSItem;
    delete dsOS;
    delete qryOS;
}

void TcadControleOSClubeF::FormShow(TObject*) { qryOS->Open(); }

// Returns 0 when the list is closed or empty. Callers take any key of 0 or less as no range and
// stop there.
int TcadControleOSClubeF::RangeKey() const
{
    if (!qryOS->Active() || qryOS->IsEmpty()) return 0;
    return qryOS->FieldByName(QStringLiteral("OSCLUBE_CODIGO"))->AsInteger();
}

// Read anew at each use, so the filter of the items and the title of the report both follow the
// boxes as they stand.
O::TTicks TcadControleOSClubeF::Ticks() const
{
    O::TTicks t{};
    for (int i = 0; i < O::TickCount; ++i) t[size_t(i)] = CheckBoxes[i]->Checked();
    return t;
}

// Begins a new range without touching the database. NewRange is what makes the next save leave the
// key unset; Listar drops it again, which also serves as the cancel.
void TcadControleOSClubeF::FlatButton3Click(TObject*)
{
    for (TFlatEdit* e : {FlatEdit1, FlatEdit4, FlatEdit5, FlatEdit3}) e->SetEnabled(true);
    for (TFlatEdit* e : {FlatEdit1, FlatEdit2, FlatEdit4, FlatEdit5, FlatEdit3}) e->SetText(QString());
    NewRange = true;
    FlatEdit1->SetFocus();
    FlatButton2->SetCaption(QStringLiteral("Cancelar"));
}

// Saves the edits as a new range or over the current one, depending on NewRange. A refused or
// failed save returns before Listar, so the typed values and NewRange stay as they were and the
// user can correct them.
void TcadControleOSClubeF::FlatButton1Click(TObject*)
{
    FlatButton2->SetCaption(QStringLiteral("Cancelar"));
    FlatButton2->SetEnabled(false);
    O::TRange r;
    // Only an existing range brings its key along. For a new one r.Key keeps its default, and the
    // key to look for afterwards comes back in saved.Key.
    if (!NewRange) {
        const int key = RangeKey();
        if (key <= 0) return;
        r.Key = key;
    }
    rtl::TDateTime start = 0;
    if (!rtl::TryStrToDate(FlatEdit1->Text().trimmed(), start)) {
        ShowMessage(QStringLiteral("Favor informar a data inicial corretamente!"));
        FlatEdit1->SetFocus();
        return;
    }
    r.Start = start;
    r.First = FlatEdit4->Text();
    r.Last = FlatEdit5->Text();
    r.Letter = FlatEdit3->Text();
    const O::TSaved saved = O::SaveRange(*db_, r);
    // There are two ways to be turned down: Message carries a text meant for the user as it is,
    // while Action tells that the writing itself failed and why.
    if (!saved.Message.isEmpty()) {
        ShowMessage(saved.Message);
        return;
    }
    if (!saved.Action.Ok) {
        MessageDlg(QStringLiteral("Não foi possível salvar a faixa de OS.\n") + saved.Action.Cause, mtError, {mbOK});
        return;
    }
    qryOS->Close();
    qryOS->Open();
    // Reopening loses the position, and a changed start date can move the row in the sorted list.
    // Without this, Listar would load whichever range the cursor happened to stand on.
    qryOS->Locate(QStringLiteral("OSCLUBE_CODIGO"), saved.Key);
    // Kept before the call because Listar sets NewRange to false, and the closing message still
    // depends on it.
    const bool wasNew = NewRange;
    Listar();
    ShowMessage(wasNew ? QStringLiteral("Salvo com sucesso!") : QStringLiteral("Alterado com sucesso!"));
}

void TcadControleOSClubeF::FlatButton2Click(TObject*) { Listar(); }

// Shows the current range and its items, discarding whatever was typed in the edits. With no range
// at all the edits are disabled, the items closed and the count set to zero.
void TcadControleOSClubeF::Listar()
{
    NewRange = false;
    const bool any = qryOS->Active() && !qryOS->IsEmpty();
    for (TFlatEdit* e : {FlatEdit1, FlatEdit4, FlatEdit5, FlatEdit3}) e->SetEnabled(any);
    if (!any) {
        qryOSItem->Close();
        lblTotal->SetCaption(O::CountText(0));
        return;
    }
    FlatEdit1->SetText(Day(qryOS->FieldByName(QStringLiteral("OSCLUBE_DTINI"))));
    FlatEdit2->SetText(Day(qryOS->FieldByName(QStringLiteral("OSCLUBE_DTFIM"))));
    FlatEdit4->SetText(qryOS->FieldByName(QStringLiteral("OSCLUBE_OSINI"))->AsString());
    FlatEdit5->SetText(qryOS->FieldByName(QStringLiteral("OSCLUBE_OSFIM"))->AsString());
    // Trimmed so that blanks stored after the letter do not use up the two characters the edit
    // accepts.
    FlatEdit3->SetText(qryOS->FieldByName(QStringLiteral("OSCLUBE_LETRA"))->AsString().trimmed());
    OpenItems();
}

// Rebuilds the item list for the current range. It also writes, since the automatic states are
// refreshed on each call, even when only a check box was clicked.
void TcadControleOSClubeF::OpenItems()
{
    qryOSItem->Close();
    const int range = RangeKey();
    if (range <= 0) {
        lblTotal->SetCaption(O::CountText(0));
        return;
    }
    // The automatic states are written now, in one transaction, before the list shows them.
    views_ = O::RefreshStates(*db_, range);
    // views_ must be filled before Open, because OnCalcFields reads it for the rows being loaded.
    // The ticks shape the statement itself, and the range goes in as a parameter.
    qryOSItem->SQL.SetText(O::ItemsSql(Ticks()));
    qryOSItem->ParamByName(QStringLiteral("pID")).SetAsInteger(range);
    qryOSItem->Open();
    lblTotal->SetCaption(O::CountText(qryOSItem->RecordCount()));
}

// Writes the state to the current item only, even when several rows are marked. The list is not
// reopened here, so the row stays in view until the next OpenItems, whatever the boxes say.
void TcadControleOSClubeF::ChooseState(const QString& state)
{
    if (!qryOSItem->Active() || qryOSItem->IsEmpty()) return;
    qryOSItem->Edit();
    qryOSItem->FieldByName(QStringLiteral("OSITEMCLUBE_STATUS"))->SetAsString(state);
    qryOSItem->Post();
}

// Returns the codes of the marked rows, or the current row's code when none is marked. An empty
// result means that there is no item at all.
QList<int> TcadControleOSClubeF::SelectedItems()
{
    QList<int> keys;
    if (!qryOSItem->Active() || qryOSItem->IsEmpty()) return keys;
    const int current = qryOSItem->RecNo();
    for (int index : suiDBGrid3->SelectedRows()) {
        // Grid rows count from 0 and records from 1: marked rows 0 and 4 are read as records 1 and
        // 5. The cursor is moved for this and put back after the loop.
        qryOSItem->SetRecNo(index + 1);
        keys << qryOSItem->FieldByName(QStringLiteral("OSITEMCLUBE_CODIGO"))->AsInteger();
    }
    qryOSItem->SetRecNo(current);
    if (keys.isEmpty()) keys << qryOSItem->FieldByName(QStringLiteral("OSITEMCLUBE_CODIGO"))->AsInteger();
    return keys;
}

// Deleting a range and setting sellers are a supervisor's.
bool TcadControleOSClubeF::SupervisorAllows()
{
    // A supervisor passes without a question. Anyone else must agree to authorise and then give
    // the master password; declining, cancelling or a wrong password all return false, and callers
    // must stop on it.
    if (dadosF && dadosF->IsSupervisor) return true;
    if (MessageDlg(QStringLiteral("Acesso Bloqueado!\nAutorizar com senha administradora?"), mtConfirmation,
                   {mbYes, mbNo}, QStringLiteral("Atenção"),
                   {{mbYes, QStringLiteral("&Sim")}, {mbNo, QStringLiteral("&Não")}}) != mrYes)
        return false;
    TInputDialog input;
    input.Caption = QStringLiteral("Atenção");
    input.Prompt = QStringLiteral("Senha master");
    input.PasswordChar = QLatin1Char('*');
    input.UpperCase = true;
    if (!input.Execute()) return false;
    QString typed = input.Value;
    // QString shares its buffer between copies. Clearing the dialog's copy first drops that
    // reference before the typed text is overwritten below.
    input.Value.clear();
    const auto check = cadContratoClubeRules::CheckSupervisorPassword(typed);
    typed.fill(QLatin1Char(' '));
    // Closed before the result is looked at, so that it happens for a granted and for a refused
    // password alike.
    if (dadosF) dadosF->qrySenhaMaster->Close();
    if (check != cadContratoClubeRules::TPasswordCheck::Granted) {
        MessageDlg(QStringLiteral("SENHA INVÁLIDA!"), mtError, {mbOK}, QStringLiteral("Atenção"));
        return false;
    }
    return true;
}

// The range, the authorisation and the confirmation are checked in this order, and nothing is
// deleted until all three have passed.
void TcadControleOSClubeF::FlatButton6Click(TObject*)
{
    const int range = RangeKey();
    if (range <= 0) return;
    if (!SupervisorAllows()) return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja EXCLUIR ESTA FAIXA DE OS? "), mtInformation, {mbYes, mbNo},
                   QStringLiteral("Informação")) != mrYes)
        return;
    O::DeleteRange(*db_, range);
    qryOS->Close();
    qryOS->Open();
    // Loads the range the reopened list now stands on, or empties the edits and items when the
    // last range is gone.
    Listar();
}

// Gives the marked items a seller, or takes it away when seller is nullopt. Both callers check the
// range and the authorisation first; this method does not.
void TcadControleOSClubeF::SetSeller(std::optional<int> seller, const QString& message)
{
    const QList<int> items = SelectedItems();
    ProgressBar1->SetMin(0);
    // The bar counts from 0, so five items run from 0 to 4. The max keeps an empty list from
    // giving an upper bound of -1.
    ProgressBar1->SetMax(std::max(0, int(items.size()) - 1));
    ProgressBar1->SetPosition(0);
    ProgressBar1->SetVisible(true);
    // All the items go in a single call, so the bar does not move item by item but jumps to its
    // end afterwards.
    O::SetSeller(*db_, items, seller);
    ProgressBar1->SetPosition(int(items.size()) - 1);
    ProgressBar1->SetVisible(false);
    Listar();
    ShowMessage(message);
}

void TcadControleOSClubeF::SelecionarVendedor()
{
    if (RangeKey() <= 0 || !SupervisorAllows()) return;
    int seller = -1;
    {
        // The block destroys the lookup form before the items are changed. Only the employee code
        // leaves it, and a negative one ends the command without a change.
        TcadBuscaMotoristaF lookup(this);
        lookup.SellersMode = true;
        lookup.ShowModal();
        seller = lookup.EmployeeCode;
    }
    if (seller < 0) return;
    SetSeller(seller, QStringLiteral("Alterado com sucesso!"));
}

void TcadControleOSClubeF::RemoverVendedor()
{
    if (RangeKey() <= 0 || !SupervisorAllows()) return;
    SetSeller(std::nullopt, QStringLiteral("Removido com sucesso!"));
}

// Reopens the items and copies them as texts, so the report no longer depends on the query or its
// cursor.
QList<TrelControleOSF::TLine> TcadControleOSClubeF::ReportLines()
{
    QList<TrelControleOSF::TLine> lines;
    // The automatic states again, as the report shows them.
    OpenItems();
    if (!qryOSItem->Active()) return lines;
    // Taken after OpenItems, so it is the position in the reopened list and not the row the user
    // stood on before.
    const int current = qryOSItem->RecNo();
    // Keeps the grid from following the cursor through all the rows. It must be paired with
    // EnableControls below, or the grid stays frozen.
    qryOSItem->DisableControls();
    for (qryOSItem->First(); !qryOSItem->Eof(); qryOSItem->Next()) {
        auto s = [this](const char* f) { return qryOSItem->FieldByName(QLatin1String(f))->AsString().trimmed(); };
        // Number and letter are printed as one: 120 and A become 120A.
        lines << TrelControleOSF::TLine{s("OSITEMCLUBE_OS") + s("OSITEMCLUBE_LETRA"),
                                        s("TITULAR"),
                                        s("PASSAPORTE"),
                                        s("DATACONTRATO"),
                                        s("VALIDADE"),
                                        s("OSITEMCLUBE_STATUS"),
                                        s("OSITEMCLUBE_JUSTIFICATIVA")};
    }
    // An empty list may report record 0, while the first valid record number is 1.
    qryOSItem->SetRecNo(std::max(1, current));
    qryOSItem->EnableControls();
    return lines;
}

void TcadControleOSClubeF::FlatButton5Click(TObject*)
{
    if (!qryOSItem->Active() || qryOSItem->IsEmpty()) return;
    const QList<TrelControleOSF::TLine> lines = ReportLines();
    QString logo;
    if (dadosF) {
        dadosF->PositionEmpresa();
        // The logo is used only when IMAGEM holds a name and the mapped path is an existing file.
        // Otherwise logo stays empty and the report takes its lower header.
        if (TField* f = dadosF->qryEmpresa->FindField(QStringLiteral("IMAGEM")))
            if (const QString path = win::MapPath(f->AsString().trimmed());
                !f->AsString().trimmed().isEmpty() && QFileInfo(path).isFile())
                logo = path;
    }
    // The report lives only until this method returns, so ShowReport has to be done with it by
    // then and must not keep the reference. Clock, when set, supplies the date and time printed in
    // the header.
    TrelControleOSF report(lines, Ticks(), logo, Clock ? Clock() : rtl::Now());
    ShowReport(*report.QuickRep1);
}

namespace cadControleOSClubeScreens {

void RegisterScreens()
{
    // A new form is built on each call and destroyed once its modal loop ends, so nothing is
    // carried over from one opening to the next.
    PrincipalScreens::Register(QStringLiteral("TcadControleOSClubeF"), [](TprincipalF& main) {
        TcadControleOSClubeF f(&main);
        f.ShowModal();
    });
}

} // namespace cadControleOSClubeScreens
